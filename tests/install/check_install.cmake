# Installs the build into a scratch prefix and checks that a Linux desktop
# finds the program, its desktop entry and its icon there.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/glimmerfall share/applications/glimmerfall.desktop
          share/icons/hicolor/64x64/apps/glimmerfall.png)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${PREFIX}/bin" OR IS_DIRECTORY "${PREFIX}/bin/glimmerfall")
  message(FATAL_ERROR "the program is not a file")
endif()
file(STRINGS "${PREFIX}/share/applications/glimmerfall.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=glimmerfall" "Icon=glimmerfall")
  list(FIND entry "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "install layout ok")
