#include "app/Console.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/action.h"
#include "roster/MainShop.h"

namespace plonky {

namespace {

bool parse_int(const std::string& s, long long& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

bool parse_decimal(const std::string& s, double& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out);
}

// Resolves object paths: "/a/#2", "@Class", "@Class.field", "@Class.field[3]", each with "/..." steps.
class PathResolver {
 public:
  explicit PathResolver(Scene& scene) : scene_(scene) {}

  SceneObject* resolve(const std::string& path, std::string& error) {
    if (path.empty()) {
      error = "empty object path";
      return nullptr;
    }
    if (path[0] == '/') {
      SceneObject* o = scene_.find(path);
      if (!o) error = "no object at " + path;
      return o;
    }
    if (path[0] != '@') {
      error = "an object path starts with / or @: " + path;
      return nullptr;
    }
    std::size_t slash = path.find('/');
    std::string head = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    std::size_t dot = head.find('.');
    std::string cls = head.substr(0, dot);
    Behaviour* b = scene_.find_behaviour(cls);
    if (!b) {
      error = "no controller " + cls;
      return nullptr;
    }
    SceneObject* at = &b->object();
    if (dot != std::string::npos) {
      std::string field = head.substr(dot + 1);
      long long index = -1;
      if (std::size_t br = field.find('['); br != std::string::npos) {
        if (field.back() != ']' || !parse_int(field.substr(br + 1, field.size() - br - 2), index) || index < 0) {
          error = "bad index in " + path;
          return nullptr;
        }
        field = field.substr(0, br);
      }
      const FieldInfo* f = b->type().field(field);
      if (!f || !f->visit_refs) {
        error = cls + " has no object field " + field;
        return nullptr;
      }
      std::vector<SceneObject*> refs;
      f->visit_refs(*b, [&refs](SceneObject*& p) { refs.push_back(p); });
      if (index >= 0) {
        if (static_cast<std::size_t>(index) >= refs.size()) {
          error = cls + "." + field + " has " + std::to_string(refs.size()) + " element(s), no [" +
                  std::to_string(index) + "]";
          return nullptr;
        }
        at = refs[static_cast<std::size_t>(index)];
      } else {
        if (refs.size() != 1) {
          error = cls + "." + field + " is a list; give an index";
          return nullptr;
        }
        at = refs[0];
      }
      if (!at) {
        error = cls + "." + field + " is empty";
        return nullptr;
      }
    }
    if (!rest.empty()) {
      SceneObject* o = at->find(rest);
      if (!o) error = "no object at " + path;
      return o;
    }
    return at;
  }

 private:
  Scene& scene_;
};

}  // namespace

Console::Console(GameApp& app, std::ostream& out, std::ostream& err) : app_(app), out_(out), err_(err) {}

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

bool Console::tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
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
      Status s = run_command(tokens, begin, tokens.size());
      out_.flush();
      return s;
    }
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

Console::Status Console::run_command(const std::vector<Token>& t, std::size_t begin, std::size_t end) {
  const std::string& cmd = t[begin].text;
  const std::size_t argc = end - begin - 1;
  auto arg = [&](std::size_t k) -> const Token& { return t[begin + 1 + k]; };
  auto bad = [&](const std::string& reason) { fail(reason); return Status::Failed; };
  auto need = [&](std::size_t n, const char* form) {
    if (argc != n) {
      fail(std::string("usage: ") + form);
      return false;
    }
    return true;
  };
  if (!app_.running() && cmd != "quit") return bad("the game is not running");

  Scene& scene = app_.scene();
  PathResolver paths(scene);
  std::string error;

  auto frames = [&](long long n) {
    if (run_frames) run_frames(n);
    else app_.advance_frames(n);
  };

  if (cmd == "quit") return Status::Quit;

  if (cmd == "wait") {
    double s;
    if (!need(1, "wait SECONDS")) return Status::Failed;
    if (!parse_decimal(arg(0).text, s) || s < 0) return bad("wait needs a number of seconds");
    frames(std::llround(s * 60.0));
    return Status::Ok;
  }
  if (cmd == "frames") {
    long long n;
    if (!need(1, "frames N")) return Status::Failed;
    if (!parse_int(arg(0).text, n) || n < 0) return bad("frames needs a whole number");
    frames(n);
    return Status::Ok;
  }
  if (cmd == "repeat") {
    long long n;
    if (argc < 2 || !parse_int(arg(0).text, n) || n < 0) return bad("usage: repeat N COMMAND ...");
    std::vector<Token> rest(t.begin() + static_cast<std::ptrdiff_t>(begin + 2), t.begin() + static_cast<std::ptrdiff_t>(end));
    for (long long k = 0; k < n; ++k) {
      std::size_t b = 0;
      for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && !(!rest[i].quoted && rest[i].text == ";")) continue;
        if (i > b) {
          Status s = run_command(rest, b, i);
          if (s != Status::Ok) return s;
        }
        b = i + 1;
      }
    }
    return Status::Ok;
  }

  if (cmd == "call" || cmd == "field") {
    if (argc < 1) return bad(cmd == "call" ? "usage: call [PATH:]Class.Operation ARGS" : "usage: field [PATH:]Class.name");
    std::string target = arg(0).text;
    Behaviour* b = nullptr;
    std::string member;
    std::size_t colon = target.rfind(':');
    std::string cls_member = colon == std::string::npos ? target : target.substr(colon + 1);
    std::size_t dot = cls_member.find('.');
    if (dot == std::string::npos) return bad("expected Class." + std::string(cmd == "call" ? "Operation" : "name") + ", got " + target);
    std::string cls = cls_member.substr(0, dot);
    member = cls_member.substr(dot + 1);
    if (colon != std::string::npos) {
      SceneObject* o = paths.resolve(target.substr(0, colon), error);
      if (!o) return bad(error);
      b = o->behaviour(cls);
      if (!b) return bad("no " + cls + " on " + object_path(o));
    } else {
      b = scene.find_behaviour(cls);
      if (!b) return bad("no controller " + cls);
    }
    if (cmd == "field") {
      if (argc != 1) return bad("usage: field [PATH:]Class.name");
      const FieldInfo* f = b->type().field(member);
      if (!f) return bad(cls + " has no field " + member);
      out_ << one_line(f->print(*b)) << '\n';
      return Status::Ok;
    }
    const OpInfo* op = b->type().op(member);
    if (!op) return bad(cls + " has no operation " + member);
    std::vector<Arg> args;
    for (std::size_t k = 1; k < argc; ++k) {
      const Token& a = arg(k);
      long long i;
      double d;
      if (a.quoted) args.push_back(Arg::of_text(a.text));
      else if (a.text == "true" || a.text == "false") args.push_back(Arg::of_bool(a.text == "true"));
      else if (parse_int(a.text, i)) args.push_back(Arg::of_int(i));
      else if (parse_decimal(a.text, d)) args.push_back(Arg::of_float(d));
      else if (!a.text.empty() && (a.text[0] == '/' || a.text[0] == '@')) {
        SceneObject* o = paths.resolve(a.text, error);
        if (!o) return bad(error);
        args.push_back(Arg::of_object(o));
      } else {
        return bad("cannot read argument " + a.text + " (text goes in double quotes)");
      }
    }
    if (!op->call(*b, args, error)) return bad(cls + "." + member + ": " + error);
    return Status::Ok;
  }

  if (cmd == "tap") {
    if (!need(1, "tap PATH")) return Status::Failed;
    SceneObject* o = paths.resolve(arg(0).text, error);
    if (!o) return bad(error);
    if (!o->button) return bad(arg(0).text + " is not a button");
    if (!o->active_in_hierarchy()) return bad(arg(0).text + " is not shown");
    if (!o->button->interactable) return bad(arg(0).text + " is not interactable");
    std::vector<Action> actions = o->button->on_click;  // a click may rebuild the button itself
    for (const Action& a : actions)
      if (!run_action(a, error)) return bad("tap " + arg(0).text + ": " + error);
    return Status::Ok;
  }
  if (cmd == "type") {
    if (!need(2, "type PATH \"TEXT\"")) return Status::Failed;
    if (!arg(1).quoted) return bad("the text to type goes in double quotes");
    SceneObject* o = paths.resolve(arg(0).text, error);
    if (!o) return bad(error);
    if (!o->input) return bad(arg(0).text + " is not an input field");
    if (!o->active_in_hierarchy()) return bad(arg(0).text + " is not shown");
    o->input->text = arg(1).text;
    std::vector<Action> actions = o->input->on_change;
    for (const Action& a : actions)
      if (!run_action(a, error)) return bad("type " + arg(0).text + ": " + error);
    return Status::Ok;
  }

  ProfileStore& store = app_.store();
  if (cmd == "get") {
    if (!need(1, "get KEY")) return Status::Failed;
    auto all = store.dump();
    auto it = all.find(arg(0).text);
    if (it == all.end()) out_ << "<absent>\n";
    else if (auto* i = std::get_if<std::int32_t>(&it->second)) out_ << *i << '\n';
    else out_ << one_line(std::get<std::string>(it->second)) << '\n';
    return Status::Ok;
  }
  if (cmd == "set") {
    long long v;
    if (!need(2, "set KEY INT")) return Status::Failed;
    if (!parse_int(arg(1).text, v) || v < INT32_MIN || v > INT32_MAX) return bad("set needs a 32-bit integer");
    store.set_int(arg(0).text, static_cast<std::int32_t>(v));
    return Status::Ok;
  }
  if (cmd == "sets") {
    if (!need(2, "sets KEY \"TEXT\"")) return Status::Failed;
    if (!arg(1).quoted) return bad("the text goes in double quotes");
    store.set_string(arg(0).text, arg(1).text);
    return Status::Ok;
  }
  if (cmd == "del") {
    if (!need(1, "del KEY")) return Status::Failed;
    store.delete_key(arg(0).text);
    return Status::Ok;
  }
  if (cmd == "keys") {
    for (const auto& [k, v] : store.dump()) {
      out_ << one_line(k) << '=';
      if (auto* i = std::get_if<std::int32_t>(&v)) out_ << *i << '\n';
      else out_ << json_quote(std::get<std::string>(v)) << '\n';
    }
    return Status::Ok;
  }

  if (cmd == "text" || cmd == "shown" || cmd == "count" || cmd == "pos") {
    if (argc != 1) return bad("usage: " + cmd + " PATH");
    SceneObject* o = paths.resolve(arg(0).text, error);
    if (!o) return bad(error);
    if (cmd == "shown") out_ << (o->active_in_hierarchy() ? "true" : "false") << '\n';
    else if (cmd == "count") out_ << o->child_count() << '\n';
    else if (cmd == "pos") {
      Vec3 p = o->world_position();
      out_ << shortest_float(p.x) << ' ' << shortest_float(p.y) << ' ' << shortest_float(p.z) << '\n';
    } else {
      if (o->text) out_ << one_line(o->text->text) << '\n';
      else if (o->input) out_ << one_line(o->input->text) << '\n';
      else return bad(arg(0).text + " has no text");
    }
    return Status::Ok;
  }

  if (cmd == "roster") {
    long long id;
    if (!need(1, "roster ID")) return Status::Failed;
    auto* shop = dynamic_cast<MainShop*>(scene.find_behaviour("MainShop"));
    if (!shop) return bad("no roster");
    if (!parse_int(arg(0).text, id) || id < 0 || static_cast<std::size_t>(id) >= shop->knifelist.size())
      return bad("no Tovaker " + arg(0).text);
    out_ << json_form(shop->knifelist[static_cast<std::size_t>(id)]) << '\n';
    return Status::Ok;
  }
  if (cmd == "drops") {
    Behaviour* b = scene.find_behaviour("Opencases");
    const FieldInfo* f = b ? b->type().field("droplist") : nullptr;
    if (!f) return bad("no box opening in this build");
    out_ << f->print(*b) << '\n';
    return Status::Ok;
  }
  if (cmd == "snapshot") {
    out_ << one_line(store.get_string("SaveData")) << '\n';
    return Status::Ok;
  }
  if (cmd == "toasts") {
    Behaviour* menu = scene.find_behaviour("MajorSc");
    const FieldInfo* f = menu ? menu->type().field("Notification") : nullptr;
    SceneObject* tmpl = nullptr;
    if (f && f->visit_refs) f->visit_refs(*menu, [&tmpl](SceneObject*& p) { tmpl = p; });
    if (!menu || !tmpl) return bad("no notifications in this build");
    for (SceneObject* c : menu->object().children())
      if (c->name == tmpl->name && c->active_in_hierarchy() && c->child(0) && c->child(0)->text)
        out_ << one_line(c->child(0)->text->text) << '\n';
    return Status::Ok;
  }
  if (cmd == "log") {
    for (const std::string& l : app_.log().take_new()) out_ << one_line(l) << '\n';
    return Status::Ok;
  }

  if (cmd == "network") {
    if (!need(1, "network on|off")) return Status::Failed;
    if (arg(0).text != "on" && arg(0).text != "off") return bad("usage: network on|off");
    app_.device().set_network_override(arg(0).text == "on");
    return Status::Ok;
  }
  if (cmd == "tilt") {
    double x;
    if (!need(1, "tilt X")) return Status::Failed;
    if (!parse_decimal(arg(0).text, x)) return bad("tilt needs a number (g)");
    app_.input().tilt_x = static_cast<float>(x);
    return Status::Ok;
  }
  if (cmd == "hold") {
    if (!need(1, "hold on|off")) return Status::Failed;
    if (arg(0).text != "on" && arg(0).text != "off") return bad("usage: hold on|off");
    app_.input().primary_held = arg(0).text == "on";
    return Status::Ok;
  }
  if (cmd == "ad") {
    if (!need(1, "ad complete|skip|fail")) return Status::Failed;
    return bad("no advertisement is waiting for an answer");
  }
  if (cmd == "restart") {
    if (!app_.restart(error)) return bad("restart: " + error);
    return Status::Ok;
  }
  if (cmd == "reload" && argc == 1 && arg(0).text == "screens") {
    std::vector<std::string> problems;
    if (app_.reload_screens(problems, true)) return Status::Ok;
    for (const std::string& p : problems) out_ << "screens: " << p << "\n";
    return bad("reload screens: " + std::to_string(problems.size()) + " problem(s); the running scene is kept");
  }
  if (cmd == "reload") {
    app_.engine().reload_now();
    return Status::Ok;
  }
  if (cmd == "screenshot") {
    if (!need(1, "screenshot FILE.png")) return Status::Failed;
    if (!screenshot) return bad("screenshot needs the window (run without --headless)");
    if (!screenshot(arg(0).text, error)) return bad("screenshot: " + error);
    return Status::Ok;
  }
  return bad("unknown command " + cmd);
}

}  // namespace plonky
