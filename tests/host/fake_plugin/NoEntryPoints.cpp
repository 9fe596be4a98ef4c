// A loadable library that exports no AAX entry point.
extern "C" __attribute__((visibility("default"))) int MurvNotAPlugin() {
  return 42;
}
