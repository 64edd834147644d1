# Empty dependencies file for bench_codec_compressors.
# This may be replaced when dependencies are built.
