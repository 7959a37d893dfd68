#pragma once
// The program's own small pictures: the usage modes, the grades, the marker of prepared
// exercises, the read states of titles, the record lamp and the few tool pictures no desktop icon
// theme has. Drawn in code on a 16-unit grid in the classic sixteen-colour palette, without
// smoothing, so that every run paints the same pixels at 16 x 16 and at 32 x 32.
class TCanvas;

enum class OwnPicture {
  None,
  // Usage modes (their pictures are shared with the other meanings of the same index).
  Dictation,        // a sheet with a pencil
  Translation,      // a Japanese card turning into an English one
  PictureWord,      // a picture with a word line under it
  Cloze,            // a text line with a blank box
  ListenWrite,      // an ear and a blank line
  PagePlay,         // a page with a play triangle
  FlashCard,        // a card with a flash
  KarutaReading,    // a card with sound waves
  Karuta,           // three cards laid out
  Versus,           // two players face to face
  WordOrder,        // word blocks in steps
  ClozeGrammar,     // a blank between two words
  ClozeQuestion,    // a blank with a question mark
  Shooting,         // a cross-hair
  Game,             // a target
  PhrasedReading,   // text lines cut by slashes
  Reading,          // an open book
  FallingGame,      // cards laid face down
  RepeatAfter,      // a turning arrow
  SlotMachine,      // three reels
  Speed,            // a picture list: four small pictures
  Shadowing,        // a speaker and a shadow
  ShadowingLight,   // a lighter shadow
  LightExercise,    // a small diamond (light exercises, usable items, discs still to set)
  RecentTitle,      // a title sheet with a clock
  // The grades 1 to 5 of the exercise progress: rising bars, as many filled as the grade.
  Grade1,
  Grade2,
  Grade3,
  Grade4,
  Grade5,
  Marker,           // the red flag of the exercises a title was prepared for
  RecordOn,         // the record lamp lit
  RecordOff,        // the record lamp out
  // Read states of a title row: unread or read, in the disc's title folder or elsewhere.
  UnreadHome,
  UnreadElsewhere,
  ReadHome,
  ReadElsewhere,
  Unmarked,         // an empty ring: a source not in use, a pane switched off
  Marked,           // a green dot: the source in use, a pane switched on
  EmptyFolder,      // a folder outline without titles
  EmptyFolderOpen,
  CDRack,           // discs standing in a rack
  ListTitles,       // title list view: lines
  ListDetails,      // detail view: lines in columns
  Close,            // a cross
  Menu,             // three bars
  JoinItems,        // two items linked
  UniteItems,       // two items made one
  Reline,           // text lines flowed again
  LineBreakIn,      // a return arrow
  LineBreakOut,     // a return arrow struck through
};

// Paints the picture over the whole of a Size x Size canvas whose pixels it does not draw keep
// the colour they had (the caller fills with the transparent colour first). Size is 16 or a
// multiple of it.
void PaintOwnPicture(OwnPicture Picture, TCanvas* Canvas, int Size);
