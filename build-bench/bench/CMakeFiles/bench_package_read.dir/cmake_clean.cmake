file(REMOVE_RECURSE
  "CMakeFiles/bench_package_read.dir/package_read.cpp.o"
  "CMakeFiles/bench_package_read.dir/package_read.cpp.o.d"
  "bench_package_read"
  "bench_package_read.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_package_read.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
