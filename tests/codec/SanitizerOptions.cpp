// Under AddressSanitizer, any single allocation above 1 GiB (the module's length limit)
// fails this test program: a damaged length or header that makes the codecs ask for more
// is caught even when the machine could satisfy the request.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1100"; }
