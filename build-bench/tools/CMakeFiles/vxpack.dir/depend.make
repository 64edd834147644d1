# Empty dependencies file for vxpack.
# This may be replaced when dependencies are built.
