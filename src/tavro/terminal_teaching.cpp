#include "tavro/terminal_teaching.h"

#include <span>
#include <string>

namespace {

const char* OriginWords(PictureOrigin origin) {
    switch (origin) {
        case PictureOrigin::BuiltIn: return "built in";
        case PictureOrigin::Yours: return "yours";
        case PictureOrigin::Missing: return "missing";
    }
    return "";
}

// The player's next line, trimmed; nothing at the end of the input.
bool NextAnswer(std::istream& in, std::string& answer) {
    if (!std::getline(in, answer)) return false;
    while (!answer.empty() && (answer.back() == '\r' || answer.back() == ' ')) answer.pop_back();
    while (!answer.empty() && answer.front() == ' ') answer.erase(0, 1);
    return true;
}

enum class Outcome { Kept, Skipped, Again, Quit };

Outcome Undo(GamePictureTeacher& teacher, std::ostream& out) {
    const GamePictureStore::Result undone = teacher.Undo();
    out << (undone.ok ? "Put back: " + undone.path : "Nothing undone: " + undone.error) << "\n";
    return Outcome::Again;
}

// One try at a picture: the player's answer, the cut, its check and the keep-or-not.
Outcome TryPicture(GamePictureTeacher& teacher, const TeachingTerminal& t, const GamePicture& picture) {
    t.out << "Show it, point at its centre and press Enter (s skip, u undo, q quit): " << std::flush;
    std::string answer;
    if (!NextAnswer(t.in, answer) || answer == "q") return Outcome::Quit;
    if (answer == "s") return Outcome::Skipped;
    if (answer == "u") return Undo(teacher, t.out);
    if (!answer.empty()) {
        t.out << "Enter, s, u or q.\n";
        return Outcome::Again;
    }
    const Point at = t.pointer();
    std::string error;
    const auto attempt = teacher.Cut(t.windowAt(at), picture.id, at, error);
    if (!attempt) {
        t.out << error << "\n";
        return Outcome::Again;
    }
    const bool passed = attempt->check.Passed();
    t.out << (passed ? "Check passed" : "Check failed") << (attempt->check.message.empty() ? "" : ": ")
          << attempt->check.message << "\n";
    // A failed check keeps the cut only when the player says so, as the window asks Yes or No.
    t.out << (passed ? "Keep it? [Y/n] " : "Keep it anyway? [y/N] ") << std::flush;
    if (!NextAnswer(t.in, answer)) return Outcome::Quit;
    const bool keep = passed ? answer.empty() || answer == "y" || answer == "Y" : answer == "y" || answer == "Y";
    if (!keep) return Outcome::Again;
    const GamePictureStore::Result kept = teacher.Keep(*attempt);
    if (!kept.ok) {
        t.out << "Not saved: " << kept.error << "\n";
        return Outcome::Again;
    }
    t.out << "Kept: " << kept.path << "\n";
    return Outcome::Kept;
}

}  // namespace

int TeachPictures(GamePictureTeacher& teacher, const TeachingTerminal& t) {
    const std::span<const GamePicture> pictures = GamePictures();
    int kept = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const GamePicture& picture = pictures[i];
        // Where the picture comes from now (no window picture: only the origins are wanted).
        const std::vector<PictureStatus> rows = teacher.Statuses(ImageBuffer());
        t.out << "\n" << i + 1 << " of " << pictures.size() << ": picture " << picture.id << ", " << picture.width
              << " x " << picture.height << ", " << picture.description << " (" << OriginWords(rows[i].origin)
              << ")\n";
        for (;;) {
            const Outcome outcome = TryPicture(teacher, t, picture);
            if (outcome == Outcome::Quit) return kept;
            if (outcome == Outcome::Kept) ++kept;
            if (outcome != Outcome::Again) break;
        }
    }
    t.out << "\nAll " << pictures.size() << " pictures seen; " << kept << " kept.\n";
    return kept;
}
