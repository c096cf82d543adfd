#include "music/song_book.h"

namespace tobbelkin {

// Traditional children's songs, lullabies, carols and classical themes, one note per
// syllable. The songs for every mode stay on the keyboard (C2 to B3); the two for the
// Kitty Room only reach into octave 4.
const std::vector<Song>& pianosongs() {
  static const std::vector<Song> book{
      {"easy", false, "Twinkle, Twinkle, Little Star",
       "C3*C3*G3*G3*A3*A3*G3*F3*F3*E3*E3*D3*D3*C3*"
       "G3*G3*F3*F3*E3*E3*D3*G3*G3*F3*F3*E3*E3*D3*"
       "C3*C3*G3*G3*A3*A3*G3*F3*F3*E3*E3*D3*D3*C3"},
      {"easy", false, "Mary Had a Little Lamb",
       "E3*D3*C3*D3*E3*E3*E3*D3*D3*D3*E3*G3*G3*"
       "E3*D3*C3*D3*E3*E3*E3*E3*D3*D3*E3*D3*C3"},
      {"easy", false, "Frère Jacques",
       "C3*D3*E3*C3*C3*D3*E3*C3*E3*F3*G3*E3*F3*G3*"
       "G3*A3*G3*F3*E3*C3*G3*A3*G3*F3*E3*C3*C3*G2*C3*C3*G2*C3"},
      {"easy", false, "Ode to Joy",
       "E3*E3*F3*G3*G3*F3*E3*D3*C3*C3*D3*E3*E3*D3*D3*"
       "E3*E3*F3*G3*G3*F3*E3*D3*C3*C3*D3*E3*D3*C3*C3*"
       "D3*D3*E3*C3*D3*E3*F3*E3*C3*D3*E3*F3*E3*D3*C3*D3*G2*"
       "E3*E3*F3*G3*G3*F3*E3*D3*C3*C3*D3*E3*D3*C3*C3"},
      {"easy", false, "Jingle Bells",
       "E3*E3*E3*E3*E3*E3*E3*G3*C3*D3*E3*"
       "F3*F3*F3*F3*F3*E3*E3*E3*E3*E3*D3*D3*E3*D3*G3*"
       "E3*E3*E3*E3*E3*E3*E3*G3*C3*D3*E3*"
       "F3*F3*F3*F3*F3*E3*E3*E3*E3*G3*G3*F3*D3*C3"},
      {"easy", false, "London Bridge Is Falling Down",
       "G3*A3*G3*F3*E3*F3*G3*D3*E3*F3*E3*F3*G3*G3*A3*G3*F3*E3*F3*G3*D3*G3*E3*C3*"
       "G3*A3*G3*F3*E3*F3*G3*D3*E3*F3*E3*F3*G3*G3*A3*G3*F3*E3*F3*G3*D3*G3*E3*C3"},
      {"easy", true, "Itsy Bitsy Spider",
       "G3*C4*C4*C4*D4*E4*E4*E4*D4*C4*D4*E4*C4*"
       "E4*E4*F4*G4*G4*F4*E4*F4*G4*E4*"
       "C4*C4*D4*E4*E4*D4*C4*D4*E4*C4*"
       "G3*G3*C4*C4*C4*D4*E4*E4*E4*D4*C4*D4*E4*C4"},
      {"easy", false, "Row, Row, Row Your Boat",
       "C2*C2*C2*D2*E2*E2*D2*E2*F2*G2*"
       "C3*C3*C3*G2*G2*G2*E2*E2*E2*C2*C2*C2*G2*F2*E2*D2*C2"},
      {"easy", false, "Brahms' Lullaby",
       "A2*A2*C3*A2*A2*C3*A2*C3*F3*E3*D3*D3*C3*"
       "G2*A2*Bb2*G2*G2*A2*Bb2*G2*Bb2*E3*D3*C3*E3*F3*"
       "F2*F2*F3*D3*Bb2*C3*A2*F2*Bb2*C3*D3*C3*"
       "F2*F2*F3*D3*Bb2*C3*A2*F2*Bb2*A2*G2*F2"},
      {"easy", false, "Silent Night",
       "C3*D3*C3*A2*C3*D3*C3*A2*G3*G3*E3*F3*F3*C3*"
       "D3*D3*F3*E3*D3*C3*D3*C3*A2*D3*D3*F3*E3*D3*C3*D3*C3*A2*"
       "G3*G3*Bb3*G3*E3*F3*A3*F3*C3*A2*C3*Bb2*G2*F2"},
      {"easy", false, "Happy Birthday to You",
       "G2*G2*A2*G2*C3*B2*G2*G2*A2*G2*D3*C3*"
       "G2*G2*G3*E3*C3*B2*A2*F3*F3*E3*C3*D3*C3"},
      {"easy", false, "Amazing Grace",
       "G2*C3*E3*C3*E3*D3*C3*A2*G2*G2*C3*E3*C3*E3*D3*G3*"
       "E3*G3*E3*G3*E3*C3*G2*A2*C3*C3*A2*G2*G2*C3*E3*C3*E3*D3*C3"},
      // The first three D sharps carry no octave: the learner finds them on the upper key.
      {"easy", false, "Für Elise",
       "E3*D#*E3*D#*E3*B2*D3*C3*A2*C2*E2*A2*B2*E2*G#2*B2*C3*"
       "E2*E3*D#*E3*D#3*E3*B2*D3*C3*A2*C2*E2*A2*B2*E2*C3*B2*A2"},
      // The second pass spells the raised note as a flat: both names of one key.
      {"easy", false, "In the Hall of the Mountain King",
       "E2*F#2*G2*A2*B2*G2*B2*A#2*F#2*A#2*A2*F2*A2*E2*F#2*G2*A2*B2*G2*B2*E3*D3*B2*G2*B2*D3*"
       "E2*F#2*G2*A2*B2*G2*B2*Bb2*F#2*Bb2*A2*F2*A2*E2*F#2*G2*A2*B2*G2*B2*E3*D3*B2*G2*B2*D3*"
       "B2*C#3*D#3*E3*F#3*D#3*F#3*G3*E3*G3*F#3*D#3*F#3*"
       "B2*C#3*D#3*E3*F#3*D#3*F#3*G3*F#3*D#3*B2*D#3*F#3"},
      {"easy", true, "Twinkle, Twinkle, Little Star",
       "C4*C4*G4*G4*A4*A4*G4*F4*F4*E4*E4*D4*D4*C4*"
       "G4*G4*F4*F4*E4*E4*D4*G4*G4*F4*F4*E4*E4*D4*"
       "C4*C4*G4*G4*A4*A4*G4*F4*F4*E4*E4*D4*D4*C4"},
  };
  return book;
}

}  // namespace tobbelkin
