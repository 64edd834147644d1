file(REMOVE_RECURSE
  "CMakeFiles/bench_package_cipher.dir/package_cipher.cpp.o"
  "CMakeFiles/bench_package_cipher.dir/package_cipher.cpp.o.d"
  "bench_package_cipher"
  "bench_package_cipher.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_package_cipher.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
