file(REMOVE_RECURSE
  "../bin/vxpack"
  "../bin/vxpack.pdb"
  "CMakeFiles/vxpack.dir/vxpack/Vxpack.cpp.o"
  "CMakeFiles/vxpack.dir/vxpack/Vxpack.cpp.o.d"
  "CMakeFiles/vxpack.dir/vxpack/main.cpp.o"
  "CMakeFiles/vxpack.dir/vxpack/main.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vxpack.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
