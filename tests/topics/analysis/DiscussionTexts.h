/*
 * Supplies fixed heading sets: the curve and polynomial ones as inline constants filled by
 * position, and the rational one built by a function that sets each field by name, so every test
 * passes the same strings.
 */
#pragma once
// The German headings of the curve, the polynomial and the rational
// discussion, for the tests that compare memo lines without a window.
#include "topics/analysis/CurveDiscussion.h"
#include "topics/analysis/PolFkt.h"
#include "topics/analysis/RatFkt.h"

namespace zw::discussion_texts {

// Filled by position in the order of DiscussionTexts, so reordering that type would silently shift
// these strings; "von" and "bis" are the words around the range.
inline const DiscussionTexts kCurve{"Funktion",    "Untersuchung im Bereich von", "bis",        "Ableitungen",
                                    "Nullstellen", "Extrema",                     "Wendepunkte"};

// Also filled by position: eleven strings, ending with "Keine gefunden" and the three symmetry
// words.
inline const PolFktTexts kPolynomial{"Funktion",    "Integral",    "Ableitungen",          "Stammfunktion",
                                     "Nullstellen", "Extrema",     "Wendepunkte",          "Keine gefunden",
                                     "Achsensymmetrisch zu", "Punktsymmetrisch zu", "Symmetrie"};

// Fields are set by name, joined with the comma operator; any RatFktTexts field not assigned here
// keeps its default value.
inline RatFktTexts Rational() {
  RatFktTexts t;
  t.function = "Funktion", t.gaps = "Definitionslücken", t.removable = "Behebbare Lücke";
  t.poleWithSign = "Pol mit Vorzeichenwechsel", t.poleWithoutSign = "Pol ohne Vorzeichenwechsel";
  t.verticalAsymptote = "senkrechte Asymptote", t.extension = "Stetige Fortsetzung", t.derivatives = "Ableitungen";
  t.zeros = "Nullstellen", t.extrema = "Extrema", t.inflections = "Wendepunkte";
  t.noneFound = "Keine gefunden";
  t.axisSymmetric = "Achsensymmetrisch zu", t.pointSymmetric = "Punktsymmetrisch zu", t.symmetry = "Symmetrie";
  t.behaviour = "Verhalten für", t.horizontal = "Waagerechte Asymptote", t.oblique = "Schiefe Asymptote";
  t.approximation = "Näherungskurve";
  return t;
}

}  // namespace zw::discussion_texts
