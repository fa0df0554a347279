/* The one entry point of a plug-in library, as plain C so a library built by any compiler can
 * provide it.
 *
 * A plug-in exports
 *
 *     int TallixRegisterPlugin(const TallixRegistrar* registrar);
 *
 * which the suite calls once each time the library is loaded by a script or a panel. Through it
 * the library names its classes (a programmatic name such as "Sample.Calculator", a constructor
 * and a destructor) and each class's members. Every text crossing this interface is UTF-8 and
 * NUL-terminated; the caller owns every text it passes, so a plug-in copies what it keeps.
 * The function returns 0 when the library registered itself, anything else to refuse; what it
 * registered before refusing is dropped, so a refused library leaves no class behind.
 *
 * A plug-in also exports the interface version it was built for, which the suite checks before
 * calling the entry point:
 *
 *     TALLIX_PLUGIN_EXPORT const int TallixPluginAbiVersion = TALLIX_PLUGIN_ABI_VERSION;
 *
 * A member receives its arguments by the rule of late-bound script calls: none, one or two
 * texts, or, for three or more, the whole argument list as one list argument (as_list is then 1).
 * It gives its result with set_text (the text is copied at once; not calling it gives empty
 * text) and returns 0, or returns non-zero for a failure, optionally after set_text with a
 * description. C++ exceptions must not leave a member.
 */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define TALLIX_PLUGIN_ABI_VERSION 1
#define TALLIX_PLUGIN_ENTRY "TallixRegisterPlugin"
#define TALLIX_PLUGIN_VERSION_SYMBOL "TallixPluginAbiVersion"
/* Marks the entry point as exported also when a library hides its other symbols. */
#define TALLIX_PLUGIN_EXPORT __attribute__((visibility("default")))

typedef struct TallixArguments {
    int count;                /* number of texts in items */
    const char* const* items; /* the texts, items[0] first */
    int as_list;              /* 1: the texts are one list argument */
} TallixArguments;

typedef struct TallixResult TallixResult;
struct TallixResult {
    void* context;
    void (*set_text)(TallixResult* self, const char* utf8);
};

/* Returns a new object, or NULL when it cannot be made. class_data is what register_class got. */
typedef void* (*TallixCreateFn)(void* class_data);
typedef void (*TallixDestroyFn)(void* object);
typedef int (*TallixMemberFn)(void* object, const TallixArguments* args, TallixResult* result);

typedef struct TallixRegistrar {
    int abi_version; /* TALLIX_PLUGIN_ABI_VERSION of the host */
    void* context;
    /* Each returns 0 when registered. A member names a class registered before. */
    int (*register_class)(void* context, const char* class_name, TallixCreateFn create,
                          TallixDestroyFn destroy, void* class_data);
    int (*register_member)(void* context, const char* class_name, const char* member_name,
                           TallixMemberFn member);
} TallixRegistrar;

typedef int (*TallixRegisterPluginFn)(const TallixRegistrar* registrar);

#ifdef __cplusplus
}
#endif
