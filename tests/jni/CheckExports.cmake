# Fails unless LIBRARY's dynamic symbol table defines exactly JNI_OnLoad and JNI_OnUnload.
execute_process(COMMAND nm -D --defined-only --format=just-symbols ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
list(REMOVE_ITEM symbols "")
list(SORT symbols)
if(NOT symbols STREQUAL "JNI_OnLoad;JNI_OnUnload")
    message(FATAL_ERROR "${LIBRARY} exports: ${symbols}")
endif()
message(STATUS "exports: ${symbols}")
