include(CMakeFindDependencyMacro)
find_dependency(Threads)
find_dependency(fmt)
find_dependency(nlohmann_json)
find_dependency(glm)

include(${CMAKE_CURRENT_LIST_DIR}/KivoTargets.cmake)
