# Every folder declares its targets with these functions. Sources are the *.cpp files below the folder,
# without those of sub-folders that have a CMakeLists.txt of their own.

function(kivo_collect_sources variable)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    file(GLOB nested_lists */CMakeLists.txt)
    foreach(nested_list IN LISTS nested_lists)
        get_filename_component(nested ${nested_list} DIRECTORY)
        file(GLOB_RECURSE nested_sources ${nested}/*.cpp)
        list(REMOVE_ITEM sources ${nested_sources})
    endforeach()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# kivo_library(NAME [PUBLIC lib...] [PRIVATE lib...])
# Libraries are shared, so that the app and a hot-update assembly use one copy of each.
function(kivo_library name)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    kivo_collect_sources(sources)
    add_library(${name} SHARED ${sources})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# kivo_program(NAME lib...)
function(kivo_program name)
    kivo_collect_sources(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# kivo_tests(NAME lib...)
function(kivo_tests name)
    kivo_program(${name} kivo_test_support GTest::gmock_main ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# kivo_copy_folder(TARGET FROM TO): keeps a copy of the files below FROM in the build folder TO.
function(kivo_copy_folder name from to)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${from} ${from}/*)
    set(copies "")
    foreach(file IN LISTS files)
        add_custom_command(OUTPUT ${to}/${file} DEPENDS ${from}/${file}
                           COMMAND ${CMAKE_COMMAND} -E copy ${from}/${file} ${to}/${file})
        list(APPEND copies ${to}/${file})
    endforeach()
    add_custom_target(${name} ALL DEPENDS ${copies})
endfunction()

# kivo_resources(TARGET): packs the folder's resources/ with the sample app.
function(kivo_resources name)
    kivo_copy_folder(${name}_resources ${CMAKE_CURRENT_SOURCE_DIR}/resources ${KIVO_SAMPLE_DIR}/resources)
    add_dependencies(${name} ${name}_resources)
endfunction()
