# Empty dependencies file for cardcore_obj.
# This may be replaced when dependencies are built.
