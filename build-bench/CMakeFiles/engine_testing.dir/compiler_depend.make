# Empty compiler generated dependencies file for engine_testing.
# This may be replaced when dependencies are built.
