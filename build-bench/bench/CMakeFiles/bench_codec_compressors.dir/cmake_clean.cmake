file(REMOVE_RECURSE
  "CMakeFiles/bench_codec_compressors.dir/codec_compressors.cpp.o"
  "CMakeFiles/bench_codec_compressors.dir/codec_compressors.cpp.o.d"
  "bench_codec_compressors"
  "bench_codec_compressors.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_codec_compressors.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
