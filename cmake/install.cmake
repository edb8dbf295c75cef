# `cmake --install` gives another project find_package(Kivo), with Kivo::Kivo for a gameplay module, the
# libraries of a host, the programs, and the resources that an app packs.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

add_library(kivo INTERFACE)
target_link_libraries(kivo INTERFACE kivo_launcher kivo_facade)
set_target_properties(kivo PROPERTIES EXPORT_NAME Kivo)
add_library(Kivo::Kivo ALIAS kivo)

set(libraries kivo kivo_engine kivo_package kivo_services kivo_launcher kivo_foundation kivo_analytics
              kivo_ads kivo_extras kivo_facade kivo_standins)
if(KIVO_WINDOW)
    list(APPEND libraries kivo_window)
endif()
set(programs kivo-pack kivo-devserver kivo-sample)
set(config_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Kivo)

set_target_properties(${libraries} ${programs} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
install(TARGETS ${libraries} ${programs} EXPORT Kivo INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kivo)
install(DIRECTORY platform launcher sdk desktop DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kivo
        FILES_MATCHING PATTERN *.h PATTERN resources EXCLUDE)
install(DIRECTORY launcher/resources sdk/ads/resources sdk/extras/resources
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kivo)
# The sample's own files are the examples, so that what is installed is what the sample plays with: the
# resources that a game writes, and the base library's metadata image, which HotUpdateConfig names by
# default and which belongs in the package content.
install(DIRECTORY sample/resources DESTINATION ${CMAKE_INSTALL_DATADIR}/kivo)
install(FILES sample/content/Kivo.Engine.meta DESTINATION ${CMAKE_INSTALL_DATADIR}/kivo/content)

install(EXPORT Kivo NAMESPACE Kivo:: FILE KivoTargets.cmake DESTINATION ${config_folder})
write_basic_package_version_file(KivoConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/KivoConfig.cmake ${PROJECT_BINARY_DIR}/KivoConfigVersion.cmake DESTINATION ${config_folder})
