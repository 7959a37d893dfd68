#pragma once
// One title in memory: its header lines, its phrases, its virtual tracks, its two lists of cloze
// cards and its text groups, with the reader and writer of the title file.
//
// A title file, once decoded, is a text of lines: the header lines (Name=Value), the tables and
// special lists (VCD, STKD, KHG, KHS, KHSDirections, MTX), the line "VolSerialNum=...", then one
// phrase line per phrase whose main text is an index into the MTX table. In memory every table
// index is replaced by its text again.
#include "foundation/data/D2IntegerList.h"
#include "platform/classes/StringList.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/UndoPlayCardList.h"

#include <cstdint>
#include <string>
#include <vector>

class TFolderFiles;
class TPlayCardMedia;

class TPlayPackage : public TPersistent {
public:
  TPlayPackage();
  ~TPlayPackage() override;
  TPlayPackage(const TPlayPackage&) = delete;
  TPlayPackage& operator=(const TPlayPackage&) = delete;

  TUndoPlayCardList Cards;
  TUndoPlayCardList
      VirtualTracks;          // spans over the phrases (tag SDR), for the best-choice exercise
  TPlayCardList KHSCards;     // three-choice cloze cards
  TPlayCardList KHGCards;     // word-group order cards
  TD2IntegerList TextGroups;  // (first, last) phrase index of each run sharing a main text
  TStringList Header;         // Name=Value lines in file order
  // The player whose media entries the phrases' tracks address; not owned. Phrase lines are read
  // with the time format of their entry, so the holder sets it before reading.
  TPlayCardMedia* Player = nullptr;
  std::uint8_t TimeFormat = 0;
  AnsiString FileName;  // the file last read

  // Empties the lists, the header and the file name; the time format and the player stay.
  void Clear();
  // ClearUndo, then Clear without recording; the undo lists record afterwards as ClearUndo leaves them.
  void Reset();
  void ClearUndo();

  // Empties the target and adds every phrase of the source; nothing when either is missing.
  static void CopyCards(const TPlayCards* source, TPlayCardList* target);
  void AssignCards(const TPlayCards* source) { CopyCards(source, &Cards); }
  void AssignVirtualTracks(const TPlayCards* source) { CopyCards(source, &VirtualTracks); }
  void AssignKHSCards(const TPlayCards* source) { CopyCards(source, &KHSCards); }
  void AssignKHGCards(const TPlayCards* source) { CopyCards(source, &KHGCards); }
  // The lists, header, text groups, time format and player; not the file name.
  void AssignPackage(const TPlayPackage& source);

  AnsiString GetHeaderValue(const AnsiString& name) const;
  AnsiString HeaderValueDef(const AnsiString& name, const AnsiString& def) const;
  // Removes the first line of that name and appends name=value unless the trimmed value is empty.
  void SetHeaderValue(const AnsiString& name, const AnsiString& value);
  // Removes the first line of that name and puts name=value first, also for an empty value.
  void SetHeaderValueFirst(const AnsiString& name, const AnsiString& value);
  void DeleteHeaderValue(const AnsiString& name);

  // expectedKind is the drive state of the disc the title is opened for: 1 (audio CD) expects
  // TMSF positions, 3 (virtual CD) milliseconds; the user is offered a conversion otherwise.
  // False when the file is missing, has no VolSerialNum line, or its phrase lines are damaged or
  // could not all be read; a title that was not read whole is never written back.
  bool LoadFromFile(const AnsiString& fileName, bool repair, int expectedKind);
  // The same, the file looked up among the files of its folder (many titles read in one go).
  bool LoadFromFile(const AnsiString& fileName, bool repair, int expectedKind,
                    TFolderFiles& files);
  // Writes the file (by the type its extension names); once it is written, clears the undo
  // histories. False when nothing was written.
  bool SaveToFile(const AnsiString& fileName, const AnsiString& userName, const AnsiString& volUser,
                  const AnsiString& volMakers);
  // The lines of the file; false with nothing built when the header has no VolSerialNum value.
  bool SaveToStrings(TStringList& lines, const AnsiString& userName, const AnsiString& fileType,
                     const AnsiString& volMakers, const AnsiString& volUser) const;

  // ---- Which usage modes the title can serve -------------------------------------------------
  bool HasFlashCards() const { return true; }
  bool HasKarutayomiCards() const;
  bool HasDictationCards() const;
  bool HasTranslationCards() const;
  bool HasGojunCards() const;
  bool HasHojuwCards() const;
  bool HasGojunExCards() const;
  bool HasGojunWayakuCards() const;
  bool HasGojunDictateCards() const;
  bool HasHojuwExCards() const;
  bool HasHojuwExVoiceCards() const;
  bool HasPrepositionCards() const;
  bool HasBeVerbCards() const;
  bool HasArticleCards() const;
  bool HasPersonalPronounCards() const;
  bool HasInterrogativeCards() const;
  bool HasJOSCards() const;
  bool HasHojuwWriteCards() const;
  bool HasTRDCards() const;
  bool HasEESCards() const;
  bool HasTrueFalseCards() const;
  bool HasVowelCards() const;
  bool HasConsonantCards() const;
  bool HasWormEatenVowelCards() const;
  bool HasWordJECards() const;
  bool HasWordEJCards() const;
  bool HasTypingCards() const;
  bool HasKarutatoriCards() const;
  bool HasShootingEECards() const;
  bool HasWordESEWCards() const;
  bool HasShootingJVECards() const;
  bool HasShootingPVECards() const;
  bool HasBaloonJECards() const;
  bool HasSlotMachineCards() const;
  bool HasPictureTextCards() const;
  bool HasPictureWordCards() const;
  bool HasSaitekiCards() const;
  bool HasPictures() const;
  bool HasEnglishText() const;
  bool HasSingleByteDictationCards() const;

  // ---- Runs of phrases that share one main text ----------------------------------------------
  void BuildTextGroups();
  // Makes the listed phrases share one main text, each keeping its own part as its range.
  void JoinMainTexts(const std::vector<int>& indexes);
  // The words and the reading time (in units of the time format) of the phrases of a span of text
  // groups, for the pacing kinds 0-6.
  void GetReadingStats(int kind, int percent, int firstGroup, int lastGroup,
                       std::uint8_t timeFormat, int& words, int& time);

protected:
  // Checks that every phrase line from first on (padded to twelve fields) has numbers for its
  // positions. With repair, a file of the old layout (main text first) is recognised and told
  // about, and oldLayout says that its lines are to be rearranged when read.
  bool CheckCardLines(const TStringList& lines, int first, bool repair, bool& oldLayout);
  // Checks the phrase lines from first on and adds them to Cards; main-text indexes are replaced
  // from texts when given. False when the check fails or a line cannot be read.
  bool ReadPhraseLines(TStringList& lines, int first, bool repair, int fixedFormat,
                       const std::vector<AnsiString>* texts);

private:
  // LoadFromFile once the file's text is decoded (empty when it could not be).
  bool LoadFromText(const AnsiString& fileName, std::string& text, bool repair, int expectedKind);

  // The monitor asks about trapping with every phrase it shows: the answer is kept for the
  // phrases' version it was found for.
  mutable std::uint64_t trdVersion_ = ~std::uint64_t{0};
  mutable bool trd_ = false;
};
