CMakeFiles/engine_core.dir/engine/core/Application.cpp.o: \
 /work/wt-package/engine/core/Application.cpp /usr/include/stdc-predef.h \
 /work/wt-package/engine/core/Application.h
