/* A shared library without the plug-in entry point: the loader must refuse it. */
int NotAPluginValue(void) { return 42; }
