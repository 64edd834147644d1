file(REMOVE_RECURSE
  "libengine_testing.a"
)
