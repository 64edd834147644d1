# Empty dependencies file for bench_package_cipher.
# This may be replaced when dependencies are built.
