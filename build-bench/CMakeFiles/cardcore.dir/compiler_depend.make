# Empty compiler generated dependencies file for cardcore.
# This may be replaced when dependencies are built.
