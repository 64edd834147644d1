# Empty dependencies file for lzma_sdk.
# This may be replaced when dependencies are built.
