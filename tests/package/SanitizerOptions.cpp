// Under AddressSanitizer, any single allocation above 300 MiB (above the package library's
// default ceiling on unpacked sizes) fails this test program: a forged size that makes the
// library or the loader ask for more is caught even when the machine could satisfy it.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=300"; }
