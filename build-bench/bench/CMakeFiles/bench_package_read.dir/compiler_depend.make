# Empty compiler generated dependencies file for bench_package_read.
# This may be replaced when dependencies are built.
