# The media layer sits on libmpv (playback) and PulseAudio's simple API (recording); the tables of
# contents of audio CDs come from the drive table below it (libcdio).
pkg_check_modules(MPV REQUIRED IMPORTED_TARGET mpv)
pkg_check_modules(PULSE_SIMPLE REQUIRED IMPORTED_TARGET libpulse-simple)
orva_library(platform_media src/platform/media
  DEPS platform_ui PkgConfig::MPV PkgConfig::PULSE_SIMPLE)

# The program's short sounds (made by tools/make-sounds.py) are resources of the media layer,
# read as ":/sounds/<name>" under the names the program asks for ("uto_wav", ...).
set(orva_sound_files)
foreach(sound uto ding pubo tick chime camera)
  set(file ${CMAKE_SOURCE_DIR}/resources/sounds/${sound}.wav)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${sound}_wav)
  list(APPEND orva_sound_files ${file})
endforeach()
qt_add_resources(platform_media orva_sounds PREFIX "/sounds" FILES ${orva_sound_files})
