file(REMOVE_RECURSE
  "../bin/vxcrypt"
  "../bin/vxcrypt.pdb"
  "CMakeFiles/vxcrypt.dir/vxcrypt/Args.cpp.o"
  "CMakeFiles/vxcrypt.dir/vxcrypt/Args.cpp.o.d"
  "CMakeFiles/vxcrypt.dir/vxcrypt/Commands.cpp.o"
  "CMakeFiles/vxcrypt.dir/vxcrypt/Commands.cpp.o.d"
  "CMakeFiles/vxcrypt.dir/vxcrypt/main.cpp.o"
  "CMakeFiles/vxcrypt.dir/vxcrypt/main.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vxcrypt.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
