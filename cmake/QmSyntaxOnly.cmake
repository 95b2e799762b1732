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
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Without them, clang's tool that parses sources after the compilation database (clang-check, the one
    # beside the compiler) parses each source on its own too, many in one process, in under half the time the
    # compiler took started once for each: the compiles only stand an empty file where each object would be,
    # and all_objects parses the sources at its end (qm_add_objects_target). Where the tool is missing the
    # compiler parses each source.
    get_filename_component(qm_compiler ${CMAKE_CXX_COMPILER} REALPATH)
    get_filename_component(qm_compiler_folder ${qm_compiler} DIRECTORY)
    find_program(QM_CLANG_CHECK clang-check PATHS ${qm_compiler_folder} NO_DEFAULT_PATH)
    if(QM_CLANG_CHECK)
        set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/parse_only_compile --leave-to-tool)
    endif()
endif()
