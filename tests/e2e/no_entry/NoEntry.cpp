// A loadable library named like a deliverable that exports no AAX entry point.
extern "C" __attribute__((visibility("default"))) int MurvE2ENotAPlugin() {
  return 7;
}
