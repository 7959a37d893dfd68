# The media layer sits on libmpv (playback), PulseAudio's simple API (recording) and libcdio
# (audio-CD tables of contents).
pkg_check_modules(MPV REQUIRED IMPORTED_TARGET mpv)
pkg_check_modules(PULSE_SIMPLE REQUIRED IMPORTED_TARGET libpulse-simple)
pkg_check_modules(CDIO REQUIRED IMPORTED_TARGET libcdio)
orva_library(platform_media src/platform/media
  DEPS platform_ui PkgConfig::MPV PkgConfig::PULSE_SIMPLE PkgConfig::CDIO)
