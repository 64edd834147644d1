# Empty compiler generated dependencies file for vxcrypt.
# This may be replaced when dependencies are built.
