file(REMOVE_RECURSE
  "libcardcore.pdb"
  "libcardcore.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cardcore.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
