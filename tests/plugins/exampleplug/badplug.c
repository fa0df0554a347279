/* Plug-ins that must leave the registry as it was: BADPLUG_MODE 1 refuses after registering a
 * class and a member, 2 fails half-way on a member of an unknown class, 3 was built for
 * another interface version. */
#include <stdlib.h>

#include "platform/registry/PluginInterface.h"

#if BADPLUG_MODE == 3
TALLIX_PLUGIN_EXPORT const int TallixPluginAbiVersion = TALLIX_PLUGIN_ABI_VERSION + 1;
#else
TALLIX_PLUGIN_EXPORT const int TallixPluginAbiVersion = TALLIX_PLUGIN_ABI_VERSION;
#endif

static void* Create(void* data) {
    (void)data;
    return malloc(1);
}

static void Destroy(void* object) { free(object); }

static int Member(void* object, const TallixArguments* args, TallixResult* result) {
    (void)object;
    (void)args;
    result->set_text(result, "bad");
    return 0;
}

TALLIX_PLUGIN_EXPORT int TallixRegisterPlugin(const TallixRegistrar* registrar) {
    if (registrar->register_class(registrar->context, "BadPlug.Early", Create, Destroy, NULL) != 0) return 1;
    if (registrar->register_member(registrar->context, "BadPlug.Early", "Run", Member) != 0) return 1;
    /* Replacing a class the host has must not reach it either. */
    if (registrar->register_class(registrar->context, "Host.Class", Create, Destroy, NULL) != 0) return 1;
#if BADPLUG_MODE == 2
    return registrar->register_member(registrar->context, "BadPlug.Missing", "Run", Member);
#else
    return 1;
#endif
}
