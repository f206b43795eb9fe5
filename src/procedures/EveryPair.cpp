/*
 * Asks for consent before a long run of pairwise tests and opens the progress notice once it is
 * given.
 */
#include "procedures/EveryPair.h"

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "texts/StatusTexts.h"
#include "ui/NoticeRoutines.h"
#include "ui/Services.h"

namespace Stats1 {

bool RunEveryPair(const std::string& title, std::size_t groups, const std::string& tests) {
  // Exactly 50 values still run unasked; 51 ask first, about 51 * 50 / 2 = 1,275 tests.
  if (groups <= kAskAbovePairsOf) return true;
  const double k = static_cast<double>(groups);
  const std::string question = Text::Trim(NameOf(DCX)) + " has " + Tools1::Grouped(k) +
                               " values: comparing every pair runs " + Tools1::Grouped(k * (k - 1) / 2) + " " + tests +
                               ". Run them all?";
  if (ui::TheNotices().Ask(title, question, false) != ui::Answer::Yes) return false;
  // The notice may already be up, since RunRows opens it for large data.
  if (!Tools1::Load1Active) Tools1::Load1(true, TranslationMainWindow::MainLabelStatus191(""));
  return true;
}

}  // namespace Stats1
