# Reads every file of the framework's rooms and reports each include of a framework header from
# a room the file's room may not use (cmake/Rooms.cmake); fails when there is one.
# cmake -DSOURCE_DIR=<tree> -P CheckRooms.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Rooms.cmake)

set(faults 0)
foreach(room ${TOLMAVEN_ROOMS})
  set(allowed ${room} ${TOLMAVEN_ROOM_USES_${room}})
  file(GLOB files ${SOURCE_DIR}/framework/${room}/*.h ${SOURCE_DIR}/framework/${room}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]framework/")
    foreach(line ${includes})
      string(REGEX REPLACE ".*[\"<]framework/([^/]*)/.*" "\\1" target "${line}")
      if(NOT target IN_LIST allowed)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
        message("${name}: room ${room} may not include ${target}: ${line}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

# A folder of framework/ that the table does not know would escape the check.
file(GLOB folders LIST_DIRECTORIES true ${SOURCE_DIR}/framework/*)
foreach(folder ${folders})
  get_filename_component(room ${folder} NAME)
  if(IS_DIRECTORY ${folder} AND NOT room IN_LIST TOLMAVEN_ROOMS)
    message("framework/${room}: a folder that is no room of cmake/Rooms.cmake")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the rooms' order")
endif()
message("The includes between the framework's rooms go one way")
