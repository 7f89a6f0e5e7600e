/*
 * Runs a text script against the game: run() takes lines from a stream, run_line() cuts each into
 * tokens and splits them at unquoted semicolons, and run_command() looks the name up in the table
 * and calls its handler. `repeat` and `try` hand their commands back to run_command(). Results go
 * to out_ and reasons for failure to err_, while the Status returned tells the callers whether to
 * go on. Handlers that ask what is on screen go through placed(), which lays the scene out first
 * and fills placement_; the item pointers they use lead into it until the next placing.
 */
#include "app/Console.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <sstream>
#include <unordered_set>

#include "app/ClipKind.h"
#include "app/LayoutFindings.h"
#include "app/SessionRecorder.h"
#include "platform/action.h"
#include "platform/button_tap.h"
#include "platform/hit_test.h"
#include "platform/object_path.h"
#include "platform/text_fit.h"
#include "boxes/BoxOdds.h"
#include "core/SavingLoading.h"
#include "roster/MainShop.h"

namespace plonky {

namespace {

// Reads the whole text as a decimal integer. Stopping short of the end is a failure, so "12x" and
// "3.0" are refused, as are a leading space or plus sign and a value past the range of long long.
bool parse_int(const std::string& s, long long& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

// std::from_chars also reads "inf" and "nan", hence the test for a finite value at the end;
// callers can compare and round the result without looking for either.
bool parse_decimal(const std::string& s, double& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out);
}

// The path the console prints for an object, one that resolves back to it: names,
// or "#k" where an earlier sibling has the same name.
std::string path_of(const SceneObject& o) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* p = &o; p && p->parent(); p = p->parent()) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const SceneObject& step = **it;
    out += '/';
    // A name is used only when looking it up among the parent's children gives this very object.
    // Of two children named Row, the first prints as Row and the second as # and its sibling
    // index. A name that is empty, starts with '#' or holds '/' would be misread as path syntax,
    // so it takes the index form too.
    const bool plain = !step.name.empty() && step.name[0] != '#' && step.name.find('/') == std::string::npos &&
                       step.parent()->find_child(step.name) == &step;
    out += plain ? step.name : "#" + std::to_string(step.sibling_index());
  }
  return out;
}

// A length in canvas pixels, as printed: whole when it is, else one decimal.
std::string pixels(float v) {
  // Rounds to tenths first: 12.04 becomes 12 and prints whole, 12.26 becomes 12.3. Going through
  // an integer also prints -0.04 as 0 rather than -0.
  const float r = std::round(v * 10) / 10;
  std::ostringstream s;
  if (r == std::round(r)) s << static_cast<long long>(std::lround(r));
  else s << r;
  return s.str();
}

// Canvas area of a placed item with the origin at the top-left corner, y down.
struct CanvasRect {
  float x0, y0, x1, y1;
};
// The layout has its origin at the canvas centre with y up, so x shifts by half the width and y is
// flipped: a left of -kCanvasWidth / 2 gives x0 = 0, and a top of kCanvasHeight / 2 gives y0 = 0.
CanvasRect canvas_rect(const Placed& p) {
  const Area a = p.bounds();
  return {a.left + kCanvasWidth / 2, kCanvasHeight / 2 - a.top, a.right + kCanvasWidth / 2, kCanvasHeight / 2 - a.bottom};
}

// The screen as it stands once every clip has finished: a panel whose last clip
// slid it out of view (the right-hand menu, the chat) stays shown but is seen
// and touched nowhere, as in the window.
class SettledPoses : public PoseSource {
 public:
  Pose pose_of(const SceneObject& o) const override {
    Pose p;
    // Only the last clip played counts: chatclose hides the panel, and a chatopen after it leaves
    // alpha at its default again.
    if (o.animation && !o.animation->played.empty() && leaves_view(clip_kind(o.animation->played.back()))) p.alpha = 0;
    // The right-hand menu slides by its animator's state rather than a clip.
    if (o.animator && !o.animator->state.empty() && leaves_view(clip_kind(o.animator->state))) p.alpha = 0;
    return p;
  }
  bool any() const override { return true; }
};

// What takes a touch at the centre of a placed item, described for an error.
std::string covering(const Hit& hit) {
  if (hit.dim) return "the dim around the modal card " + path_of(*hit.under);
  if (hit.target) return path_of(*hit.target);
  if (hit.under) return path_of(*hit.under);
  return "nothing (no object catches a touch there)";
}

}  // namespace

Console::Console(GameApp& app, std::ostream& out, std::ostream& err) : app_(app), out_(out), err_(err) {}

// Keeps a value on one output line, so that a script can read results line by line. Backslashes
// are doubled as well, which keeps a real newline (\n) apart from a backslash followed by the
// letter n (\\n).
std::string Console::one_line(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

// The inverse of what tokenize() reads between quotes: a quote or backslash gets a backslash
// before it and a newline becomes \n, so the result tokenizes back to the same text.
std::string Console::quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

// An `end` past the last token is cut to the vector's size. Quoted tokens are quoted again, so
// that "a b" stays one argument and a quoted ";" is not taken for a separator when the text is
// read back.
std::string Console::join(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
  std::string out;
  for (std::size_t i = begin; i < end && i < tokens.size(); ++i) {
    if (i > begin) out += ' ';
    out += tokens[i].quoted ? quote(tokens[i].text) : tokens[i].text;
  }
  return out;
}

// Cuts a line into words, quoted texts and separators, and keeps for each whether it was quoted,
// since "12", ";" and "true" in quotes are text and not a number, a separator or a truth value. On
// failure `out` holds the tokens read so far, which run_line() drops.
bool Console::tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Only a '#' where a token would start opens a comment; inside a word it stays, which lets a
      // path such as /Canvas/#2 through.
      break;
    } else if (c == ';') {
      out.push_back({";", false});
      ++i;
    } else if (c == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i];
        if (d == '\\' && i + 1 < line.size()) {
          char e = line[i + 1];
          text += e == 'n' ? '\n' : e;  // \" \\ \n; any other escaped character stands for itself
          i += 2;
        } else if (d == '"') {
          closed = true;
          ++i;
          break;
        } else {
          text += d;
          ++i;
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
      out.push_back({text, true});
    } else {
      // A word ends at white space or a semicolon but not at a quote: a"b is one word with the
      // quote in it, and the separator needs no space before it.
      std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ';' && line[i] != '\r') ++i;
      out.push_back({line.substr(start, i - start), false});
    }
  }
  return true;
}

bool Console::fail(const std::string& reason) {
  err_ << "error: " << reason << std::endl;
  return false;
}

// Runs the line's commands from left to right and stops at the first that fails or quits. The line
// is tokenized as a whole beforehand, so an unclosed quote at its end keeps even its first command
// from running.
Console::Status Console::run_line(const std::string& line) {
  std::vector<Token> tokens;
  std::string error;
  if (!tokenize(line, tokens, error)) {
    fail(error);
    return Status::Failed;
  }
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= tokens.size(); ++i) {
    bool split = i == tokens.size() || (!tokens[i].quoted && tokens[i].text == ";");
    if (!split) continue;
    // `repeat` owns the rest of the line, separators included.
    if (begin < tokens.size() && !tokens[begin].quoted && tokens[begin].text == "repeat") {
      // In `wait 1; repeat 3 log; wait 2` the second wait is thus repeated too. Nothing of the
      // line is left afterwards, so the status of the repeat is that of the line.
      Status s = run_command(tokens, begin, tokens.size());
      out_.flush();
      return s;
    }
    // run_command() reads the token at `begin`, so it must not get an empty range; this test
    // passes over doubled and trailing separators.
    if (i > begin) {
      Status s = run_command(tokens, begin, i);
      if (s != Status::Ok) {
        out_.flush();
        return s;
      }
    }
    begin = i + 1;
  }
  out_.flush();
  return Status::Ok;
}

// Returns the exit status of the run: 0 at `quit` or the end of the input, 2 at the first failed
// line, with the lines after it left unread. Blank and comment lines count as Ok.
int Console::run(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    Status s = run_line(line);
    out_.flush();
    if (s == Status::Quit) return 0;
    if (s == Status::Failed) return 2;
  }
  return 0;
}

// The handlers of the command table. Each gets the invocation with its arguments;
// a handler that fails prints its reason through fail() and returns Failed.
struct ConsoleCommands {
  using Call = Console::Invocation;
  using Status = Console::Status;

  static Status bad(Console& c, const std::string& reason) {
    c.fail(reason);
    return Status::Failed;
  }
  // False (after printing "usage: NAME ARGS") unless the command has exactly n arguments.
  static bool need(Console& c, const Call& call, std::size_t n) {
    if (call.argc() == n) return true;
    // The usage text comes from the command's own table row, so the count a handler asks for and
    // the argument form in its row have to be kept in step.
    const Console::Command* command = Console::find_command(call.name());
    std::string form = call.name();
    if (command && *command->args) form += std::string(" ") + command->args;
    c.fail("usage: " + form);
    return false;
  }
  static void frames(Console& c, long long n) {
    if (c.run_frames) c.run_frames(n);
    else c.app_.advance_frames(n);
  }

  static Status quit(Console&, const Call&) { return Status::Quit; }

  static Status help(Console& c, const Call&) {
    for (const Console::Command& command : Console::commands()) {
      std::string form = command.name;
      if (*command.args) form += std::string(" ") + command.args;
      c.out_ << form << " — " << command.help << '\n';
    }
    return Status::Ok;
  }

  // Runs `n` frames of a `wait` or `frames` unless that passes a bound.
  static Status bounded_frames(Console& c, long long n) {
    // A bound of 0 or less is no bound. The seconds in the messages are frames / 60 cut to a whole
    // number, so 90 frames read as 1.
    const Console::Bounds& b = c.bounds;
    if (b.frames_per_command > 0 && n > b.frames_per_command)
      return bad(c, "at most " + std::to_string(b.frames_per_command) + " frames (" +
                        std::to_string(b.frames_per_command / 60) + " seconds) a command here");
    // Inside repeats, what all their runs would ask for: refused at the first
    // run rather than after hours of frames.
    long long asked = 0;
    // The multiplication is checked because n can be any size a script writes; a product that
    // overflows long long counts as past the bound.
    if (b.frames_in_all > 0 &&
        (__builtin_mul_overflow(n, c.repeat_outer_, &asked) || asked > b.frames_in_all - c.frames_run_))
      return bad(c, "at most " + std::to_string(b.frames_in_all) + " frames (" + std::to_string(b.frames_in_all / 60) +
                        " seconds) in all here; " + std::to_string(c.frames_run_) + " have run");
    c.frames_run_ += n;
    frames(c, n);
    return Status::Ok;
  }

  // A second is 60 frames, rounded to the nearest: 0.5 runs 30 frames, 0.01 (0.6 of a frame) runs
  // 1, and 0.005 (0.3) runs none.
  static Status wait(Console& c, const Call& call) {
    double s;
    if (!need(c, call, 1)) return Status::Failed;
    // Past 10^15 seconds llround has no answer; no run lasts that long anyway.
    if (!parse_decimal(call.arg(0).text, s) || s < 0 || s > 1e15) return bad(c, "wait needs a number of seconds");
    return bounded_frames(c, std::llround(s * 60.0));
  }

  static Status frames_cmd(Console& c, const Call& call) {
    long long n;
    if (!need(c, call, 1)) return Status::Failed;
    if (!parse_int(call.arg(0).text, n) || n < 0) return bad(c, "frames needs a whole number");
    return bounded_frames(c, n);
  }

  // Runs the commands after N in order, N times over, and stops at the first that does not return
  // Ok, so a failure or `quit` ends all the runs. N may be 0: the commands are then not run, nor
  // are their names checked.
  static Status repeat(Console& c, const Call& call) {
    long long n;
    if (call.argc() < 2 || !parse_int(call.arg(0).text, n) || n < 0) return bad(c, "usage: repeat N COMMAND ...");
    const long long limit = c.bounds.repeat_runs;
    // Dividing the limit instead of multiplying the counts cannot overflow. With a limit of 1000
    // inside a `repeat 10`, at most 1000 / 10 = 100 runs are allowed here.
    if (limit > 0 && n > limit / c.repeat_outer_)
      return bad(c, "repeat: at most " + std::to_string(limit) + " runs here, counting the repeats around it");
    // Restored however the runs end.
    struct Outer {
      long long& runs;
      long long was;
      ~Outer() { runs = was; }
    } outer{c.repeat_outer_, c.repeat_outer_};
    // Under a limit this holds the product of the repeats now running, which bounded_frames()
    // multiplies by; with no limit it is set to 1. A count of 0 must not get into it, because it
    // is the divisor above.
    if (n > 0) c.repeat_outer_ = limit > 0 ? c.repeat_outer_ * n : 1;
    const auto& t = call.tokens;
    std::vector<Console::Token> rest(t.begin() + static_cast<std::ptrdiff_t>(call.begin + 2),
                                     t.begin() + static_cast<std::ptrdiff_t>(call.end));
    for (long long k = 0; k < n; ++k) {
      std::size_t b = 0;
      for (std::size_t i = 0; i <= rest.size(); ++i) {
        // Splits as run_line() does, but with no exception for an inner repeat, which ends at the
        // next separator: `repeat 2 log; repeat 3 keys; help` runs log, keys three times and help,
        // and then all of that once more.
        if (i < rest.size() && !(!rest[i].quoted && rest[i].text == ";")) continue;
        if (i > b) {
          Status s = c.run_command(rest, b, i);
          if (s != Status::Ok) return s;
        }
        b = i + 1;
      }
    }
    return Status::Ok;
  }

  // `try COMMAND ...`: runs the command; its failure is printed as usual but does
  // not end the run (the store harness plays actions that a full disk may refuse).
  static Status try_command(Console& c, const Call& call) {
    if (call.argc() < 1) return bad(c, "usage: try COMMAND ...");
    const Status s = c.run_command(call.tokens, call.begin + 1, call.end);
    // Only a failure is turned into Ok; Quit passes through. `try` covers a single command, as the
    // line is already split at its semicolons: in `try tap PATH; wait 1` a failing wait still ends
    // the run.
    return s == Status::Failed ? Status::Ok : s;
  }

  // `call` and `field` share the target form [PATH:]Class.member.
  static Status call_or_field(Console& c, const Call& call) {
    const std::string& cmd = call.name();
    const bool is_call = cmd == "call";
    const std::size_t argc = call.argc();
    if (argc < 1) return bad(c, is_call ? "usage: call [PATH:]Class.Operation ARGS" : "usage: field [PATH:]Class.name");
    Scene& scene = c.app_.scene();
    std::string error;
    std::string target = call.arg(0).text;
    Behaviour* b = nullptr;
    // The target is cut at its last colon and then at the first dot after it:
    // /Canvas:MajorSc.Notification gives the path /Canvas, the class MajorSc and the member
    // Notification. With no colon, the class is looked up in the whole scene.
    std::size_t colon = target.rfind(':');
    std::string cls_member = colon == std::string::npos ? target : target.substr(colon + 1);
    std::size_t dot = cls_member.find('.');
    if (dot == std::string::npos)
      return bad(c, "expected Class." + std::string(is_call ? "Operation" : "name") + ", got " + target);
    std::string cls = cls_member.substr(0, dot);
    std::string member = cls_member.substr(dot + 1);
    if (colon != std::string::npos) {
      SceneObject* o = resolve_object_path(scene, target.substr(0, colon), error);
      if (!o) return bad(c, error);
      b = o->behaviour(cls);
      if (!b) return bad(c, "no " + cls + " on " + object_path(o));
    } else {
      b = scene.find_behaviour(cls);
      if (!b) return bad(c, "no controller " + cls);
    }
    if (!is_call) {
      if (argc != 1) return bad(c, "usage: field [PATH:]Class.name");
      const FieldInfo* f = b->type().field(member);
      if (!f) return bad(c, cls + " has no field " + member);
      c.out_ << Console::one_line(f->print(*b)) << '\n';
      return Status::Ok;
    }
    const OpInfo* op = b->type().op(member);
    if (!op) return bad(c, cls + " has no operation " + member);
    std::vector<Arg> args;
    for (std::size_t k = 1; k < argc; ++k) {
      const Console::Token& a = call.arg(k);
      long long i;
      double d;
      // The order of the tests decides the type. Quotes win, so "12" in quotes is text. An integer
      // is tried before a decimal, so 3 goes in as an integer and 3.0 as a float; an integer past
      // the range of long long fails the first test and goes in as a float.
      if (a.quoted) args.push_back(Arg::of_text(a.text));
      else if (a.text == "true" || a.text == "false") args.push_back(Arg::of_bool(a.text == "true"));
      else if (parse_int(a.text, i)) args.push_back(Arg::of_int(i));
      else if (parse_decimal(a.text, d)) args.push_back(Arg::of_float(d));
      else if (!a.text.empty() && (a.text[0] == '/' || a.text[0] == '@')) {
        SceneObject* o = resolve_object_path(scene, a.text, error);
        if (!o) return bad(c, error);
        args.push_back(Arg::of_object(o));
      } else {
        return bad(c, "cannot read argument " + a.text + " (text goes in double quotes)");
      }
    }
    if (!op->call(*b, args, error)) return bad(c, cls + "." + member + ": " + error);
    return Status::Ok;
  }

  // The scene as drawn now: laid out (the console acts between frames, after
  // changes the next frame's layout step has not seen yet) and placed.
  static const Layout& placed(Console& c) {
    // Brings the engine's layout up to date, then places the tree in its settled poses. The
    // reference returned and any pointer to its items last until the next call, which fills the
    // same object again.
    c.app_.engine().lay_out();
    static const SettledPoses settled;
    lay_out(c.app_.scene().root(), &settled, c.placement_);
    return c.placement_;
  }

  // The shown, interactable buttons a touch at their centre reaches, topmost first.
  static std::vector<const Placed*> reachable_buttons(const Layout& layout) {
    std::vector<const Placed*> out;
    for (std::size_t i = layout.items.size(); i-- > 0;) {
      const Placed& p = layout.items[i];
      // A held button is not left out here, although tap() refuses it.
      if (p.dim || !p.object->button || !p.object->button->interactable || p.size.x <= 0 || p.size.y <= 0) continue;
      // The full hit test decides, so a button covered at its centre is left out even when its
      // edges could still be touched.
      if (hit_test(layout, p.centre).target == p.object) out.push_back(&p);
    }
    return out;
  }

  // Every test up to the hit test comes before the first action, so a refused tap runs none of
  // them, and each refusal names its own reason.
  static Status tap(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    std::string error;
    SceneObject* o = resolve_object_path(c.app_.scene(), call.arg(0).text, error);
    if (!o) return bad(c, error);
    if (!o->button) return bad(c, call.arg(0).text + " is not a button");
    if (!o->active_in_hierarchy()) return bad(c, call.arg(0).text + " is not shown");
    if (!o->button->interactable) return bad(c, call.arg(0).text + " is not interactable");
    if (o->button->held) return bad(c, call.arg(0).text + " is held: what it started is still being saved");
    // A touch at the centre of its rectangle, through the same hit test as the window's.
    const Layout& layout = placed(c);
    const std::size_t i = layout.find(o);
    if (i == Layout::npos) return bad(c, call.arg(0).text + " is not placed on the canvas");
    const Placed& p = layout.items[i];
    if (p.size.x <= 0 || p.size.y <= 0) return bad(c, call.arg(0).text + " has no area to touch");
    const Hit hit = hit_test(layout, p.centre);
    if (hit.target != o)
      return bad(c, "tap " + call.arg(0).text + ": a touch at its centre goes to " + covering(hit));
    std::vector<Action> actions = o->button->on_click;  // a click may rebuild the button itself
    // A named object, so it lives until the handler returns and spans all the actions below.
    const ButtonTap tapping(*o);
    // The actions run in order and stop at the first that fails; what the earlier ones did is not
    // undone.
    for (const Action& a : actions)
      if (!run_action(a, error)) return bad(c, "tap " + call.arg(0).text + ": " + error);
    return Status::Ok;
  }

  // A drag of a scroll view: its normalised position (x 0 the left end, y 1 the top).
  static Status scroll(Console& c, const Call& call) {
    if (!need(c, call, 3)) return Status::Failed;
    std::string error;
    SceneObject* o = resolve_object_path(c.app_.scene(), call.arg(0).text, error);
    if (!o) return bad(c, error);
    if (!o->scroll) return bad(c, call.arg(0).text + " is not a scroll view");
    if (!o->active_in_hierarchy()) return bad(c, call.arg(0).text + " is not shown");
    // Both positions are read before either is set, so a bad second number leaves the view where
    // it was.
    float xy[2];
    for (int k = 0; k < 2; ++k) {
      const std::string& t = call.arg(static_cast<std::size_t>(k + 1)).text;
      char* end = nullptr;
      xy[k] = std::strtof(t.c_str(), &end);
      // An empty text needs its own test, because strtof() reads nothing there and yet stops at
      // the end. The negated range also turns away NaN, which fails both comparisons.
      if (t.empty() || end != t.c_str() + t.size() || !(xy[k] >= 0 && xy[k] <= 1))
        return bad(c, "scroll needs positions from 0 to 1");
    }
    o->scroll->normalized_x = xy[0];
    o->scroll->normalized_y = xy[1];
    // The position was written straight into the scroll view, so the layout has to be told that it
    // is out of date.
    o->mark_layout_dirty();
    return Status::Ok;
  }

  // Gives the area even when something covers the object, since no hit test is made here as in
  // tap().
  static Status rect(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    std::string error;
    SceneObject* o = resolve_object_path(c.app_.scene(), call.arg(0).text, error);
    if (!o) return bad(c, error);
    if (!o->active_in_hierarchy()) return bad(c, call.arg(0).text + " is not shown");
    const Layout& layout = placed(c);
    const std::size_t i = layout.find(o);
    if (i == Layout::npos) return bad(c, call.arg(0).text + " is not placed on the canvas");
    const CanvasRect r = canvas_rect(layout.items[i]);
    c.out_ << pixels(r.x0) << ' ' << pixels(r.y0) << ' ' << pixels(r.x1) << ' ' << pixels(r.y1) << '\n';
    return Status::Ok;
  }

  static Status buttons(Console& c, const Call&) {
    for (const std::string& path : c.reachable_button_paths()) c.out_ << path << '\n';
    return Status::Ok;
  }

  // Reads the `fitted` result already on each label and measures nothing itself, so the layout
  // passed in should come fresh from placed().
  static std::vector<const Placed*> overflowing(const Layout& layout) {
    std::vector<const Placed*> out;
    for (const Placed& p : layout.items)
      if (!p.dim && p.object->text && p.object->text->fitted.overflow) out.push_back(&p);
    return out;
  }

  static Status overflow(Console& c, const Call&) {
    for (const Placed* p : overflowing(placed(c))) c.out_ << path_of(*p->object) << '\n';
    return Status::Ok;
  }

  static const TextMeasure& measure_of(Console& c) {
    // Static because the function returns a reference to it; it is used when the scene's services
    // offer no measure.
    static const RoughTextMeasure rough;
    const TextMeasure* m = c.app_.scene().services().text_measure;
    return m ? *m : rough;
  }

  // Places the scene anew and checks the whole of it on each call; the commands that want one kind
  // of finding pick it from the result.
  static std::vector<LayoutFinding> findings(Console& c) {
    const Layout& layout = placed(c);
    return find_layout_faults(layout, measure_of(c), c.app_.scene().find("/Canvas/TopBar"));
  }

  static void print(Console& c, const LayoutFinding& f) {
    c.out_ << finding_word(f.kind) << ' ' << path_of(*f.object);
    if (f.other) c.out_ << ' ' << path_of(*f.other);
    if (!f.detail.empty()) c.out_ << ' ' << f.detail;
    c.out_ << '\n';
  }

  // Labels whose lines break inside a word: a long word broken between its
  // letters, or Chinese and Japanese broken inside a word.
  static Status brokenwords(Console& c, const Call&) {
    for (const LayoutFinding& f : findings(c))
      if (f.kind == LayoutFinding::Kind::BrokenWord) c.out_ << path_of(*f.object) << '\n';
    return Status::Ok;
  }

  static Status groupsizes(Console& c, const Call&) {
    for (const LayoutFinding& f : findings(c))
      if (f.kind == LayoutFinding::Kind::GroupSize) print(c, f);
    return Status::Ok;
  }

  // Findings are results and not failures: the status is Ok either way, so a script has to read
  // the output and look for "ok".
  static Status layoutcheck(Console& c, const Call&) {
    const std::vector<LayoutFinding> all = findings(c);
    for (const LayoutFinding& f : all) print(c, f);
    if (all.empty()) c.out_ << "ok\n";
    return Status::Ok;
  }

  // `texts [PATH]`: every shown label (and input field) under PATH, in tree order,
  // with what it shows.
  static Status texts(Console& c, const Call& call) {
    if (call.argc() > 1) return bad(c, "usage: texts [PATH]");
    SceneObject* from = &c.app_.scene().root();
    if (call.argc() == 1) {
      std::string error;
      from = resolve_object_path(c.app_.scene(), call.arg(0).text, error);
      if (!from) return bad(c, error);
      if (!from->active_in_hierarchy()) return bad(c, call.arg(0).text + " is not shown");
    }
    const Layout& layout = placed(c);
    // Two passes, as the layout's items tell what can be seen while the output follows the tree.
    // The first collects the objects placed and not faded out, which is where a panel that slid
    // out of view drops out.
    std::unordered_set<const SceneObject*> seen;
    for (const Placed& p : layout.items)
      if (!p.dim && p.alpha > 0.004f) seen.insert(p.object);
    auto walk = [&](auto&& self, const SceneObject& o) -> void {
      // An inactive or destroyed object ends the walk for everything below it, whereas one that is
      // merely not in `seen` still has its children visited.
      if (!o.active_self() || o.destroyed()) return;
      if (seen.count(&o)) {
        if (o.text) c.out_ << path_of(o) << '\t' << Console::one_line(shown_text(*o.text)) << '\n';
        else if (o.input)
          c.out_ << path_of(o) << '\t' << Console::one_line(o.input->text.empty() ? o.input->placeholder : o.input->text)
                 << '\n';
      }
      for (const SceneObject* k : o.children()) self(self, *k);
    };
    walk(walk, *from);
    return Status::Ok;
  }

  // Sets the field and runs its change actions once for the whole text, not letter by letter. The
  // field must be active but, unlike a button for tap(), may be covered, since no hit test is
  // made.
  static Status type(Console& c, const Call& call) {
    if (!need(c, call, 2)) return Status::Failed;
    if (!call.arg(1).quoted) return bad(c, "the text to type goes in double quotes");
    std::string error;
    SceneObject* o = resolve_object_path(c.app_.scene(), call.arg(0).text, error);
    if (!o) return bad(c, error);
    if (!o->input) return bad(c, call.arg(0).text + " is not an input field");
    if (!o->active_in_hierarchy()) return bad(c, call.arg(0).text + " is not shown");
    // Stored before the actions run, so that they can find the new text; it stays even when one of
    // them fails. The action list is copied, as in tap(), before any of it runs.
    o->input->text = call.arg(1).text;
    std::vector<Action> actions = o->input->on_change;
    for (const Action& a : actions)
      if (!run_action(a, error)) return bad(c, "type " + call.arg(0).text + ": " + error);
    return Status::Ok;
  }

  // A missing key is an answer and not a failure. The value is taken from dump(), whose variant
  // tells whether it is a whole number or a text.
  static Status get(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    auto all = c.app_.store().dump();
    auto it = all.find(call.arg(0).text);
    if (it == all.end()) c.out_ << "<absent>\n";
    else if (auto* i = std::get_if<std::int32_t>(&it->second)) c.out_ << *i << '\n';
    else c.out_ << Console::one_line(std::get<std::string>(it->second)) << '\n';
    return Status::Ok;
  }

  static Status set(Console& c, const Call& call) {
    long long v;
    if (!need(c, call, 2)) return Status::Failed;
    // The range is tested on the wider value before the cast: 2147483648 is refused rather than
    // turned into a negative number.
    if (!parse_int(call.arg(1).text, v) || v < INT32_MIN || v > INT32_MAX) return bad(c, "set needs a 32-bit integer");
    c.app_.store().set_int(call.arg(0).text, static_cast<std::int32_t>(v));
    return Status::Ok;
  }

  static Status sets(Console& c, const Call& call) {
    if (!need(c, call, 2)) return Status::Failed;
    if (!call.arg(1).quoted) return bad(c, "the text goes in double quotes");
    c.app_.store().set_string(call.arg(0).text, call.arg(1).text);
    return Status::Ok;
  }

  static Status del(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    c.app_.store().delete_key(call.arg(0).text);
    return Status::Ok;
  }

  // Texts are printed in JSON quotes and numbers bare, so the number 5 and the text "5" can be
  // told apart, which `get` does not show.
  static Status keys(Console& c, const Call&) {
    for (const auto& [k, v] : c.app_.store().dump()) {
      c.out_ << Console::one_line(k) << '=';
      if (auto* i = std::get_if<std::int32_t>(&v)) c.out_ << *i << '\n';
      else c.out_ << json_quote(std::get<std::string>(v)) << '\n';
    }
    return Status::Ok;
  }

  // `text`, `shown`, `held`, `count` and `pos` print one thing about the object at a path.
  static Status inspect(Console& c, const Call& call) {
    // One handler serves five table rows, and the command's name picks the branch. The last else
    // is `text`, so a new row pointed here without a branch of its own would print the text.
    const std::string& cmd = call.name();
    if (call.argc() != 1) return bad(c, "usage: " + cmd + " PATH");
    std::string error;
    SceneObject* o = resolve_object_path(c.app_.scene(), call.arg(0).text, error);
    if (!o) return bad(c, error);
    // Active in the hierarchy is not the same as visible: a panel that slid out of view still
    // gives true.
    if (cmd == "shown") c.out_ << (o->active_in_hierarchy() ? "true" : "false") << '\n';
    else if (cmd == "held") {
      if (!o->button) return bad(c, call.arg(0).text + " is not a button");
      c.out_ << (o->button->held ? "true" : "false") << '\n';
    }
    else if (cmd == "count") c.out_ << o->child_count() << '\n';
    else if (cmd == "pos") {
      Vec3 p = o->world_position();
      c.out_ << shortest_float(p.x) << ' ' << shortest_float(p.y) << ' ' << shortest_float(p.z) << '\n';
    } else {
      // This is the stored string; an input with nothing typed gives an empty line here, where
      // `texts` gives its placeholder.
      if (o->text) c.out_ << Console::one_line(o->text->text) << '\n';
      else if (o->input) c.out_ << Console::one_line(o->input->text) << '\n';
      else return bad(c, call.arg(0).text + " has no text");
    }
    return Status::Ok;
  }

  // `lines PATH`: the label as fitted after layout, with the fonts the window draws
  // with: its size, whether it fits, and its lines.
  static Status lines(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    std::string error;
    SceneObject* o = resolve_object_path(c.app_.scene(), call.arg(0).text, error);
    if (!o) return bad(c, error);
    if (!o->text) return bad(c, call.arg(0).text + " is not a label");
    c.app_.engine().lay_out();
    TextLabel& label = *o->text;
    if (label.fitted.text != label.text) {  // no rectangle to lay out: fitted to its rectangle's sides as they are
      const TextMeasure* m = c.app_.scene().services().text_measure;
      const RoughTextMeasure rough;
      fit_text(label, o->rect ? o->rect->size : Vec2{0, 0}, m ? *m : rough);
    }
    std::string joined;
    // Joined with real newlines, which one_line() then prints as \n: the lines Big and box come
    // out as Big\nbox.
    for (std::size_t i = 0; i < label.fitted.lines.size(); ++i) joined += (i ? "\n" : "") + label.fitted.lines[i];
    c.out_ << shortest_float(label.fitted.size) << (label.fitted.overflow ? " overflow " : " fits ")
           << Console::one_line(joined) << '\n';
    return Status::Ok;
  }

  static Status roster(Console& c, const Call& call) {
    long long id;
    if (!need(c, call, 1)) return Status::Failed;
    // dynamic_cast gives null for a null pointer too, so one test covers both a missing controller
    // and one of another type.
    auto* shop = dynamic_cast<MainShop*>(c.app_.scene().find_behaviour("MainShop"));
    if (!shop) return bad(c, "no roster");
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (!parse_int(call.arg(0).text, id) || id < 0 || static_cast<std::size_t>(id) >= shop->knifelist.size())
      return bad(c, "no Tovaker " + call.arg(0).text);
    c.out_ << json_form(shop->knifelist[static_cast<std::size_t>(id)]) << '\n';
    return Status::Ok;
  }

  static Status drops(Console& c, const Call&) {
    Behaviour* b = c.app_.scene().find_behaviour("Opencases");
    // The field is reached by name through the type's description; a missing class and a missing
    // field end in the same error.
    const FieldInfo* f = b ? b->type().field("droplist") : nullptr;
    if (!f) return bad(c, "no box opening in this build");
    c.out_ << f->print(*b) << '\n';
    return Status::Ok;
  }

  // `odds BOX`: the chances of the next box of that index for the roster as it is now.
  static Status odds(Console& c, const Call& call) {
    long long box;
    if (!need(c, call, 1)) return Status::Failed;
    // The range is written out here, so a further box needs this test, its message and the help
    // row changed together.
    if (!parse_int(call.arg(0).text, box) || box < 0 || box > 2) return bad(c, "odds needs a box: 0, 1 or 2");
    auto* shop = dynamic_cast<MainShop*>(c.app_.scene().find_behaviour("MainShop"));
    if (!shop) return bad(c, "no roster");
    c.out_ << json_form(BoxOdds::of(static_cast<int>(box), shop->knifelist)) << '\n';
    return Status::Ok;
  }

  // `snapshot`: the SaveData text as stored. `snapshot live`: the one the game
  // would write now, from what it holds in memory; the two differ while the
  // game holds a change that no save has reached yet.
  static Status snapshot(Console& c, const Call& call) {
    if (call.argc() == 0) {
      c.out_ << Console::one_line(c.app_.store().get_string("SaveData")) << '\n';
      return Status::Ok;
    }
    if (call.arg(0).text != "live") return bad(c, "usage: snapshot [live]");
    auto* saving = dynamic_cast<SavingLoading*>(c.app_.scene().find_behaviour("SavingLoading"));
    if (!saving) return bad(c, "no snapshot in this build");
    // The handler only prints what capture() gives and stores nothing itself, so `snapshot` can be
    // run next for comparison.
    c.out_ << Console::one_line(to_json_text(saving->capture())) << '\n';
    return Status::Ok;
  }

  // `mark TEXT`: a log line "mark TEXT", for a tool that follows the log (the
  // store harness starts its count there).
  static Status mark(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    c.app_.log().line("mark " + call.arg(0).text);
    return Status::Ok;
  }

  // Finds notifications by example: the controller's Notification field refers to a template, and
  // each active child of the controller that has the template's name and a label on its first
  // child counts as one.
  static Status toasts(Console& c, const Call&) {
    Behaviour* menu = c.app_.scene().find_behaviour("MajorSc");
    const FieldInfo* f = menu ? menu->type().field("Notification") : nullptr;
    SceneObject* tmpl = nullptr;
    // The visitor gets a reference to each pointer it is shown; the last one stays in tmpl, which
    // remains null if there is none.
    if (f && f->visit_refs) f->visit_refs(*menu, [&tmpl](SceneObject*& p) { tmpl = p; });
    if (!menu || !tmpl) return bad(c, "no notifications in this build");
    for (SceneObject* o : menu->object().children())
      if (o->name == tmpl->name && o->active_in_hierarchy() && o->child(0) && o->child(0)->text)
        c.out_ << Console::one_line(o->child(0)->text->text) << '\n';
    return Status::Ok;
  }

  static Status log(Console& c, const Call&) {
    for (const std::string& l : c.app_.log().take_new()) c.out_ << Console::one_line(l) << '\n';
    return Status::Ok;
  }

  static Status network(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    // Other words are refused, so a misspelling is not read as off.
    if (call.arg(0).text != "on" && call.arg(0).text != "off") return bad(c, "usage: network on|off");
    c.app_.device().set_network_override(call.arg(0).text == "on");
    return Status::Ok;
  }

  static Status tilt(Console& c, const Call& call) {
    double x;
    if (!need(c, call, 1)) return Status::Failed;
    if (!parse_decimal(call.arg(0).text, x)) return bad(c, "tilt needs a number (g)");
    c.app_.input().tilt_x = static_cast<float>(x);
    return Status::Ok;
  }

  static Status steering(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    const std::string& how = call.arg(0).text;
    if (how == "keys") c.app_.input().steering = InputState::Steering::Keys;
    else if (how == "tilt") c.app_.input().steering = InputState::Steering::Tilt;
    else if (how == "stick") c.app_.input().steering = InputState::Steering::Stick;
    else return bad(c, "usage: steering keys|tilt|stick");
    return Status::Ok;
  }

  static Status hold(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    if (call.arg(0).text != "on" && call.arg(0).text != "off") return bad(c, "usage: hold on|off");
    // A lasting state and not a click: the handler does not let go again, so a press takes `hold
    // on`, some frames and `hold off`.
    c.app_.input().primary_held = call.arg(0).text == "on";
    return Status::Ok;
  }

  // `ad complete|skip|fail`: the ad on screen watched to the end, closed early
  // or failed; with none on screen, the waiting initialisation or load answered
  // at once (complete: it succeeds, fail: it fails).
  static Status ad(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    const std::string& a = call.arg(0).text;
    LocalAdvertising::Answer answer;
    if (a == "complete") answer = LocalAdvertising::Answer::Complete;
    else if (a == "skip") answer = LocalAdvertising::Answer::Skip;
    else if (a == "fail") answer = LocalAdvertising::Answer::Fail;
    else return bad(c, "usage: ad complete|skip|fail");
    // Fails when nothing is waiting, so a script has to run frames until the ad or load has come
    // up before it answers.
    if (!c.app_.ads().answer(answer)) return bad(c, "no advertisement is waiting for an answer");
    return Status::Ok;
  }

  static Status restart(Console& c, const Call&) {
    std::string error;
    // If the app is not running after this, run_command() refuses later commands other than
    // `quit`.
    if (!c.app_.restart(error)) return bad(c, "restart: " + error);
    return Status::Ok;
  }

  static Status reload(Console& c, const Call& call) {
    if (call.argc() == 1 && call.arg(0).text == "screens") {
      std::vector<std::string> problems;
      if (c.app_.reload_screens(problems, true)) return Status::Ok;
      // Each problem goes to out_ as a line of its own; the reason on err_ gives just their
      // number.
      for (const std::string& p : problems) c.out_ << "screens: " << p << "\n";
      return bad(c, "reload screens: " + std::to_string(problems.size()) + " problem(s); the running scene is kept");
    }
    if (call.argc() != 0) return bad(c, "usage: reload [screens]");
    c.app_.engine().reload_now();
    return Status::Ok;
  }

  static Status screenshot(Console& c, const Call& call) {
    if (!need(c, call, 1)) return Status::Failed;
    // The hook has to be set on the console from outside; without it the command fails before it
    // does anything.
    if (!c.screenshot) return bad(c, "screenshot needs the window (run without --headless)");
    std::string error;
    if (!c.screenshot(call.arg(0).text, error)) return bad(c, "screenshot: " + error);
    return Status::Ok;
  }
};

const std::vector<Console::Command>& Console::commands() {
  using C = ConsoleCommands;
  // Static, so the pointers find_command() returns stay valid. `args` is "" and not null where a
  // command takes none, because need() and help() look at its first character. The rows stand in
  // the order `help` prints them.
  static const std::vector<Command> table = {
      {"wait", "SECONDS", "runs frames at 60 a second for that long", C::wait},
      {"frames", "N", "runs N frames", C::frames_cmd},
      {"call", "[PATH:]Class.Operation ARGS", "calls an operation of a controller (or of the behaviour at PATH)", C::call_or_field},
      {"tap", "PATH", "touches the centre of the button there as a player would; an error naming what takes the touch instead", C::tap},
      {"scroll", "PATH X Y", "sets a scroll view's position as a drag would: x 0 the left end to 1 the right, y 1 the top to 0 the bottom", C::scroll},
      {"rect", "PATH", "prints the object's canvas rectangle after layout: x0 y0 x1 y1 (top-left origin, y down)", C::rect},
      {"buttons", "", "prints every shown, interactable button a touch at its centre reaches, topmost first", C::buttons},
      {"overflow", "", "prints every shown label whose text does not fit its rectangle", C::overflow},
      {"brokenwords", "", "prints every shown label whose lines break inside a word (between letters, or inside a Chinese or Japanese word)", C::brokenwords},
      {"layoutcheck", "", "prints every fault of the screen as drawn, one a line (overlap, undertopbar, overtopbar, outside, overflow, seethrough, groupsize, brokenword); or ok", C::layoutcheck},
      {"groupsizes", "", "prints every label of a size group drawn at another size than the group's largest", C::groupsizes},
      {"texts", "[PATH]", "prints every shown label under PATH (all when none): its path, a tab, its text", C::texts},
      {"type", "PATH \"TEXT\"", "sets a shown input field's text as typing does", C::type},
      {"field", "[PATH:]Class.name", "prints a controller's field", C::call_or_field},
      {"text", "PATH", "prints a label's (or input's) text", C::inspect},
      {"lines", "PATH", "prints a label's fitted size, fits or overflow, and its lines", C::lines},
      {"shown", "PATH", "prints whether the object is shown in the hierarchy", C::inspect},
      {"held", "PATH", "prints whether the button is held pressed (what its tap started is being saved)", C::inspect},
      {"count", "PATH", "prints the number of children", C::inspect},
      {"pos", "PATH", "prints the world position x y z", C::inspect},
      {"roster", "ID", "prints the Tovaker record as JSON", C::roster},
      {"drops", "", "prints the current box reward lines as JSON", C::drops},
      {"odds", "BOX", "prints the exact chances of the next box (0, 1 or 2) for the roster now, as JSON", C::odds},
      {"toasts", "", "prints the notifications on screen, one a line", C::toasts},
      {"snapshot", "[live]", "prints the SaveData text; with live, the one the game would write now", C::snapshot},
      {"log", "", "prints the log lines written since the last log", C::log},
      {"mark", "TEXT", "writes the log line \"mark TEXT\" (for tools that follow the log)", C::mark},
      {"restart", "", "quits and relaunches on the same data folder", C::restart},
      {"reload", "[screens]", "the game's own scene reload; with screens, the screen files read again", C::reload},
      {"repeat", "N COMMAND ...", "runs the rest of the line N times", C::repeat},
      {"try", "COMMAND ...", "runs the command; a failure is printed but does not end the run", C::try_command},
      {"get", "KEY", "prints the stored value or <absent>", C::get},
      {"set", "KEY INT", "stores a whole number", C::set},
      {"sets", "KEY \"TEXT\"", "stores a text", C::sets},
      {"del", "KEY", "deletes a stored key", C::del},
      {"keys", "", "prints every stored key with its value", C::keys},
      {"network", "on|off", "sets the device's network answer", C::network},
      {"tilt", "X", "sets the accelerometer x in g", C::tilt},
      {"hold", "on|off", "holds or lets go of the primary pointer", C::hold},
      {"steering", "keys|tilt|stick", "what the player steers with (the games' how-to-play shows it)", C::steering},
      {"ad", "complete|skip|fail", "answers the ad on screen (watched, closed early, failed), else the waiting load", C::ad},
      {"screenshot", "FILE.png", "writes the frame as drawn (window only)", C::screenshot},
      {"help", "", "prints this list", C::help},
      {"quit", "", "ends the run (status 0)", C::quit},
  };
  return table;
}

// Names match exactly and case counts. The table is searched in order, so the first row would win
// if a name were entered twice; null means there is no such command.
const Console::Command* Console::find_command(const std::string& name) {
  for (const Command& c : commands())
    if (name == c.name) return &c;
  return nullptr;
}

// The one way from tokens to a handler, for plain lines as for `repeat` and `try`. The range must
// not be empty, since the token at `begin` is read at once as the name.
Console::Status Console::run_command(const std::vector<Token>& t, std::size_t begin, std::size_t end) {
  const std::string& cmd = t[begin].text;
  // A recording keeps every command as it runs, and whether it was refused;
  // `repeat` shows as the commands it runs.
  SessionRecorder* recorder = cmd == "repeat" ? nullptr : app_.recorder();
  // The engine is asked for its frame number only while the game runs; otherwise the frame is
  // given as 0.
  auto frame = [this] { return app_.running() ? static_cast<long long>(app_.engine().frame_number()) : 0; };
  // Written before the command runs, so it carries the frame the command started in and comes
  // ahead of anything recorded meanwhile.
  if (recorder) recorder->command(frame(), cmd, join(t, begin, end));
  Status s = Status::Failed;
  // `quit` is let through so that a script can still end with status 0 after the game has stopped.
  if (!app_.running() && cmd != "quit") fail("the game is not running");
  else if (const Command* command = find_command(cmd)) s = command->run(*this, Invocation{t, begin, end});
  else fail("unknown command " + cmd);
  // frame() is called afresh, as the command may have run frames since it was recorded.
  if (recorder && s == Status::Failed) recorder->failed(frame());
  return s;
}

// The paths are turned into strings at once, so the result stays good after the next placing
// overwrites placement_.
std::vector<std::string> Console::reachable_button_paths() {
  std::vector<std::string> out;
  for (const Placed* p : ConsoleCommands::reachable_buttons(ConsoleCommands::placed(*this)))
    out.push_back(path_of(*p->object));
  return out;
}

}  // namespace plonky
