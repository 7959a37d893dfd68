#pragma once
// The voices of the demo disc: English phrases spoken by espeak-ng where it is installed, or
// synthetic tones of about the length the phrase would take to say. Samples are 16-bit mono PCM
// at 22,050 a second, espeak-ng's own rate, so that the phrases of a title join into one file.
#include "platform/media/MediaTypes.h"
#include "platform/text/AnsiString.h"

#include <string>

class TDemoVoice {
public:
  // With tones set, or when espeak-ng does not run here, every phrase is a tone.
  explicit TDemoVoice(bool tones);

  bool Speaks() const { return speaks_; }
  static TWaveFormat Format();
  // The samples of one phrase; index varies the tones' pitch from phrase to phrase.
  std::string Say(const AnsiString& text, int index);
  // Samples of silence.
  static std::string Silence(int ms);
  static int Milliseconds(const std::string& samples);

private:
  bool Speak(const AnsiString& text, std::string& samples);
  static std::string Tone(const AnsiString& text, int index);
  bool speaks_ = false;
};
