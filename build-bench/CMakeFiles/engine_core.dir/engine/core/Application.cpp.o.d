CMakeFiles/engine_core.dir/engine/core/Application.cpp.o: \
 /work/wt-codec/engine/core/Application.cpp /usr/include/stdc-predef.h \
 /work/wt-codec/engine/core/Application.h
