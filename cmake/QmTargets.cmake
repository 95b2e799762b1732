# One library target per source folder and one GoogleTest executable per test area. Sources are picked
# up by glob so that adding a file needs no edit of a shared list.

# In the sanitizer build (QmSanitize.cmake) the libraries are compiled with QM_SANITIZER_COMPILE_OPTIONS, the
# test suites with QM_TEST_COMPILE_OPTIONS and linked with QM_SANITIZER_LINK_OPTIONS; elsewhere these are empty.

# qm_library(<target> [ROOMS <rooms...>] [DEPS <targets...>])
# Builds every .cpp of the calling folder, or of each of its rooms (sub-folders, lowest first), into a static
# library whose headers are included from the project root ("support/text_routines.h").
function(qm_library target)
    cmake_parse_arguments(ARG "" "" "ROOMS;DEPS" ${ARGN})
    if(ARG_ROOMS)
        set(sources)
        foreach(room ${ARG_ROOMS})
            file(GLOB room_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.cpp)
            list(APPEND sources ${room_sources})
        endforeach()
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        target_compile_options(${target} PRIVATE ${QM_SANITIZER_COMPILE_OPTIONS})
        qm_share_precompiled_headers(${target} libraries)
    else()
        # A folder whose first source has not been written yet.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# qm_test_suite(<area> [DEPS <targets...>] [PRECOMPILE <headers...>] [SOURCES_PER_PROCESS <n>] [SECONDS <s>])
# Builds tests/<area>/**/*.cpp into test_<area> and registers it with CTest in a few processes (below). A suite
# that precompiles headers of its own besides the test framework's writes its own precompiled header. A suite
# whose cases mostly wait (on displays, window managers, the encoder) or run long may run in smaller processes, so that
# each stays well inside CTest's time limit on a slow machine. A suite whose processes run long says about how
# long one takes (SECONDS, on two cores of a quiet machine): CTest, which knows no times in a fresh tree, starts
# the longest first, so that the last processes to start are short ones and both cores stay busy to the end.
function(qm_test_suite area)
    cmake_parse_arguments(ARG "" "SOURCES_PER_PROCESS;SECONDS" "DEPS;PRECOMPILE" ${ARGN})
    if(NOT ARG_SOURCES_PER_PROCESS)
        set(ARG_SOURCES_PER_PROCESS 8)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(target test_${area})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}
                               ${CMAKE_CURRENT_SOURCE_DIR}/${area})
    target_compile_options(${target} PRIVATE ${QM_TEST_COMPILE_OPTIONS})
    target_link_options(${target} PRIVATE ${QM_SANITIZER_LINK_OPTIONS})
    # Every test source includes the test framework, and reading its headers took a large share of the
    # whole build: they are read once.
    if(ARG_PRECOMPILE)
        qm_precompile_std_headers(${target} <gtest/gtest.h> <gmock/gmock.h> ${ARG_PRECOMPILE})
    else()
        qm_share_precompiled_headers(${target} test_suites <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    if(QM_SANITIZE)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitizer_defaults.cpp)
    endif()
    qm_add_test_processes(${target} ${ARG_SOURCES_PER_PROCESS} ${sources})
    if(ARG_SECONDS)
        get_property(processes DIRECTORY PROPERTY TESTS)
        list(FILTER processes INCLUDE REGEX "^${target}/")
        set_tests_properties(${processes} PROPERTIES COST ${ARG_SECONDS})
    endif()
endfunction()

# qm_add_test_processes(<test program> <sources per process> <its sources...>)
# Registers the program with CTest as several processes, each running its share of the test cases (the test
# framework's sharding), one process per so many sources (eight, unless the suite asks otherwise). Starting a
# process that loads the toolkit costs more under the sanitizers than most cases take, so one process per
# case spent most of the test time starting. CTest runs the shards in parallel; a failing case is named in its shard's output. To run single
# cases, call the program with --gtest_filter.
function(qm_add_test_processes target per_process)
    list(LENGTH ARGN source_count)
    math(EXPR shards "(${source_count} + ${per_process} - 1) / ${per_process}")
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        set(name ${target}/${index})
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# qm_add_objects_target(<name>): a target that compiles every source of the project's libraries and programs
# and links nothing; call it last, once every folder has been added. A tree built without unity sources
# builds it to see that each source compiles on its own. With QM_SYNTAX_ONLY the project's sources are only
# parsed and checked (-fsyntax-only): such a tree writes no objects, and links nothing.
function(qm_add_objects_target name)
    set(objects)
    set(folders ${PROJECT_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
                list(APPEND objects $<TARGET_OBJECTS:${target}>)
                if(QM_SYNTAX_ONLY)
                    qm_check_syntax_only(${target})
                endif()
            endif()
        endforeach()
    endwhile()
    if(QM_SYNTAX_ONLY AND QM_CLANG_CHECK AND NOT CMAKE_UNITY_BUILD)
        # The sources the compiles left to clang's tool (QmSyntaxOnly.cmake), parsed once everything they read
        # is there.
        get_property(sources GLOBAL PROPERTY QM_SOURCES_TO_PARSE)
        list(JOIN sources "\n" lines)
        file(CONFIGURE OUTPUT sources-to-parse.txt CONTENT "@lines@\n" @ONLY)
        add_custom_target(${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/parse_each_source ${QM_CLANG_CHECK}
                                          ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/sources-to-parse.txt
                          DEPENDS ${objects} VERBATIM)
    else()
        add_custom_target(${name} DEPENDS ${objects})
    endif()
endfunction()

# qm_check_syntax_only(<target>): the target's own C++ sources are parsed and checked but not compiled (the
# precompiled header, which they read, is still written).
function(qm_check_syntax_only target)
    if(CMAKE_UNITY_BUILD)
        return() # the tree's launcher parses every compile (QmSyntaxOnly.cmake)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cxx)$")
    list(TRANSFORM sources PREPEND ${folder}/ REGEX "^[^/]")
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
                                PROPERTIES COMPILE_OPTIONS -fsyntax-only)
    set_property(GLOBAL APPEND PROPERTY QM_SOURCES_TO_PARSE ${sources})
endfunction()
