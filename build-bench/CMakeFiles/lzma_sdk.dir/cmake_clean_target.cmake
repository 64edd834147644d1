file(REMOVE_RECURSE
  "liblzma_sdk.a"
)
