/* An example plug-in library: one class, "ExamplePlug.Calculator", registered through the C
 * entry point, and a class whose objects can never be made. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/registry/PluginInterface.h"

typedef struct Calculator {
    int calls; /* members called on this object */
} Calculator;

static void* CreateCalculator(void* class_data) {
    (void)class_data;
    return calloc(1, sizeof(Calculator));
}

static void DestroyCalculator(void* object) { free(object); }

static void* CreateNothing(void* class_data) {
    (void)class_data;
    return NULL;
}

/* Add(a, b): the sum of two numbers. */
static int Add(void* object, const TallixArguments* args, TallixResult* result) {
    char text[64];
    ((Calculator*)object)->calls++;
    if (args->count != 2 || args->as_list) {
        result->set_text(result, "Add takes two numbers");
        return 1;
    }
    snprintf(text, sizeof text, "%.15g", strtod(args->items[0], NULL) + strtod(args->items[1], NULL));
    result->set_text(result, text);
    return 0;
}

/* Describe(...): how the call came: the number of texts, whether as a list, and the texts. */
static int Describe(void* object, const TallixArguments* args, TallixResult* result) {
    char text[512];
    size_t used;
    int i;
    ((Calculator*)object)->calls++;
    used = (size_t)snprintf(text, sizeof text, "%d %s", args->count, args->as_list ? "list" : "texts");
    for (i = 0; i < args->count && used < sizeof text; ++i)
        used += (size_t)snprintf(text + used, sizeof text - used, "%s%s", i == 0 ? ": " : "|", args->items[i]);
    result->set_text(result, text);
    return 0;
}

/* Calls(): how many members were called on this object, this call included. */
static int Calls(void* object, const TallixArguments* args, TallixResult* result) {
    char text[32];
    (void)args;
    snprintf(text, sizeof text, "%d", ++((Calculator*)object)->calls);
    result->set_text(result, text);
    return 0;
}

/* ExecuteFunction(command): the command member of late-bound callers. */
static int ExecuteFunction(void* object, const TallixArguments* args, TallixResult* result) {
    char text[256];
    ((Calculator*)object)->calls++;
    snprintf(text, sizeof text, "done: %s", args->count > 0 ? args->items[0] : "");
    result->set_text(result, text);
    return 0;
}

/* Fail(): always fails, with a reason. */
static int Fail(void* object, const TallixArguments* args, TallixResult* result) {
    (void)object;
    (void)args;
    result->set_text(result, "asked to fail");
    return 1;
}

TALLIX_PLUGIN_EXPORT const int TallixPluginAbiVersion = TALLIX_PLUGIN_ABI_VERSION;

TALLIX_PLUGIN_EXPORT int TallixRegisterPlugin(const TallixRegistrar* registrar) {
    const char* cls = "ExamplePlug.Calculator";
    if (registrar->abi_version != TALLIX_PLUGIN_ABI_VERSION) return 1;
    if (registrar->register_class(registrar->context, cls, CreateCalculator, DestroyCalculator, NULL) != 0) return 1;
    registrar->register_member(registrar->context, cls, "Add", Add);
    registrar->register_member(registrar->context, cls, "Describe", Describe);
    registrar->register_member(registrar->context, cls, "Calls", Calls);
    registrar->register_member(registrar->context, cls, "ExecuteFunction", ExecuteFunction);
    registrar->register_member(registrar->context, cls, "Fail", Fail);
    return registrar->register_class(registrar->context, "ExamplePlug.Nothing", CreateNothing, NULL, NULL);
}
