# The two faces the labels draw with, copied beside the baked assets into data/Fonts/.
#   NanumSquareRoundEB: Latin, digits, Hangul and the marks; NotoSansThai-Bold: Thai.
# Each can be pointed at by hand with -DFURY_FONT_<NAME>=path when it lives somewhere unusual.

set(FURY_FONT_FOLDERS)
foreach(data_dir $ENV{XDG_DATA_HOME} "$ENV{HOME}/.local/share")
  if(data_dir)
    list(APPEND FURY_FONT_FOLDERS "${data_dir}/fonts")
  endif()
endforeach()
string(REPLACE ":" ";" FURY_XDG_DATA_DIRS "$ENV{XDG_DATA_DIRS}")
foreach(prefix ${FURY_XDG_DATA_DIRS})
  list(APPEND FURY_FONT_FOLDERS "${prefix}/fonts")
endforeach()
foreach(prefix ${CMAKE_SYSTEM_PREFIX_PATH})
  list(APPEND FURY_FONT_FOLDERS "${prefix}/share/fonts")
endforeach()

function(fury_find_font variable file_name package)
  find_file(${variable} ${file_name}
    PATHS ${FURY_FONT_FOLDERS}
    PATH_SUFFIXES truetype/nanum truetype/noto opentype/noto nanum noto truetype TTF ""
    NO_DEFAULT_PATH)
  if(NOT ${variable} OR NOT EXISTS "${${variable}}")
    message(FATAL_ERROR "Font ${file_name} not found (${variable}=${${variable}}); searched: ${FURY_FONT_FOLDERS}\n"
                        "Install the Debian package ${package}, or set -D${variable}=/path/to/${file_name}")
  endif()
  set(FURY_FONT_FILES ${FURY_FONT_FILES} ${${variable}} PARENT_SCOPE)
endfunction()

set(FURY_FONT_FILES)
fury_find_font(FURY_FONT_NANUM NanumSquareRoundEB.ttf fonts-nanum-extra)
fury_find_font(FURY_FONT_THAI NotoSansThai-Bold.ttf fonts-noto-core)

set(FURY_FONTS_DIR ${CMAKE_BINARY_DIR}/data/Fonts)
set(FURY_FONT_COPIES)
foreach(font ${FURY_FONT_FILES})
  get_filename_component(font_name ${font} NAME)
  add_custom_command(OUTPUT ${FURY_FONTS_DIR}/${font_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FURY_FONTS_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${FURY_FONTS_DIR}/${font_name}
    DEPENDS ${font}
    COMMENT "Copying the font ${font_name}")
  list(APPEND FURY_FONT_COPIES ${FURY_FONTS_DIR}/${font_name})
endforeach()
add_custom_target(fonts ALL DEPENDS ${FURY_FONT_COPIES})
