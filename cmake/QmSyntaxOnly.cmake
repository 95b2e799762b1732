# A tree that only parses and checks each source (QM_SYNTAX_ONLY): its compiles write no objects, so nothing
# can be archived or linked. Targets that others wait for (a library, the program the desktop suite copies,
# the network module) are still made, as empty files, so that the sources after them are checked too.
set(qm_touch_target "${CMAKE_COMMAND} -E touch <TARGET>")
set(CMAKE_CXX_CREATE_STATIC_LIBRARY ${qm_touch_target})
set(CMAKE_CXX_LINK_EXECUTABLE ${qm_touch_target})
set(CMAKE_CXX_CREATE_SHARED_LIBRARY ${qm_touch_target})
set(CMAKE_CXX_CREATE_SHARED_MODULE ${qm_touch_target})
# With unity sources a source's own options would take it out of its unity batch, so the launcher below parses
# every compile of the tree instead; without them each source gets -fsyntax-only (qm_check_syntax_only).
if(CMAKE_UNITY_BUILD)
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/parse_only_compile)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/parse_only_compile)
endif()
