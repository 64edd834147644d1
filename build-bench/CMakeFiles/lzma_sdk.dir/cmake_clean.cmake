file(REMOVE_RECURSE
  "CMakeFiles/lzma_sdk.dir/usr/include/lzma/LzFind.c.o"
  "CMakeFiles/lzma_sdk.dir/usr/include/lzma/LzFind.c.o.d"
  "CMakeFiles/lzma_sdk.dir/usr/include/lzma/LzmaDec.c.o"
  "CMakeFiles/lzma_sdk.dir/usr/include/lzma/LzmaDec.c.o.d"
  "CMakeFiles/lzma_sdk.dir/usr/include/lzma/LzmaEnc.c.o"
  "CMakeFiles/lzma_sdk.dir/usr/include/lzma/LzmaEnc.c.o.d"
  "liblzma_sdk.a"
  "liblzma_sdk.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang C)
  include(CMakeFiles/lzma_sdk.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
