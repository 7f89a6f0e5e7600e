/*
 * Builds the trophy road from a list of template numbers and keeps its steps, the menu's goal
 * widget and the scroll position in line with the player's cups and claims. BuildArray fills
 * Content once; checkroad then works out the steps' looks and the next goal, whose index in tempid
 * guides ScrollToLeft. The thresholds are read back as numbers from the steps' own labels. Claims
 * arrive as step indices that the steps append to gettr, after asking claimable. The picker and
 * the alternative panel remember the step they were opened for until they are closed.
 */
#include "tracks/roadtotrophy.h"

#include <algorithm>

#include "core/TextTable.h"
#include "effects/RotateController.h"
#include "effects/rotate.h"
#include "roster/MainShop.h"
#include "tracks/RoadTables.h"
#include "tracks/parttrophy.h"

namespace plonky {

namespace {

// A league badge's threshold is written in cyan.
const Color kBadgeCount{0, 1, 1, 1};
// The roster entry whose ownership decides how step 84 looks once claimed.
constexpr std::size_t kStep84 = 84;
// An index into MainShop's knifelist, so it depends on the roster's order. Each use first checks
// that the list is long enough.
constexpr std::size_t kStep84Owner = 44;

void set_interactable(SceneObject* o, bool on) {
  if (o && o->button) o->button->interactable = on;
}

bool interactable(const SceneObject* o) { return o && o->button && o->button->interactable; }

void set_playing(SceneObject* o, bool on) {
  if (o && o->animation) o->animation->enabled = on;
}

// The step's body parts, by the entry layout: body child 0 holds the bar (its
// child 0's child 0), children 1 and 2 are the highlights, child 3 the reward.
struct StepParts {
  SceneObject* bar = nullptr;
  SceneObject* light1 = nullptr;
  SceneObject* light2 = nullptr;
  SceneObject* reward = nullptr;
};

// Without an entry or a body all four parts stay null, and a template may lack single ones.
// Callers have to check a part or pass it to a helper that accepts null.
StepParts parts_of(SceneObject* entry) {
  StepParts p;
  SceneObject* body = entry ? entry->child(0) : nullptr;
  if (!body) return p;
  p.bar = body->find("#0/#0/#0");
  p.light1 = body->child(1);
  p.light2 = body->child(2);
  p.reward = body->child(3);
  return p;
}

}  // namespace

void roadtotrophy::describe(Describe<roadtotrophy>& d) {
  d.field("trophyprefabs", &roadtotrophy::trophyprefabs)
      .field("trophyarray", &roadtotrophy::trophyarray)
      .field("roadnames", &roadtotrophy::roadnames)
      .field("persnew", &roadtotrophy::persnew)
      .field("trophyimg", &roadtotrophy::trophyimg)
      .field("gettrsp", &roadtotrophy::gettrsp)
      .field("nongetsp", &roadtotrophy::nongetsp)
      .field("Content", &roadtotrophy::Content)
      .field("scrollRect", &roadtotrophy::scrollRect)
      .field("trophyroadtitle", &roadtotrophy::trophyroadtitle)
      .field("trophyroadops", &roadtotrophy::trophyroadops)
      .field("oldback", &roadtotrophy::oldback)
      .field("newback", &roadtotrophy::newback)
      .field("ContentPan", &roadtotrophy::ContentPan)
      .field("ContentPers", &roadtotrophy::ContentPers)
      .field("ContentParent", &roadtotrophy::ContentParent)
      .field("ContentPersNative", &roadtotrophy::ContentPersNative)
      .field("howmuchgetpers", &roadtotrophy::howmuchgetpers)
      .field("winagaistpers", &roadtotrophy::winagaistpers)
      .field("winagainstperstxt", &roadtotrophy::winagainstperstxt)
      .field("Leagueimg", &roadtotrophy::Leagueimg)
      .field("Nextgoalimg", &roadtotrophy::Nextgoalimg)
      .field("fillamountmenu", &roadtotrophy::fillamountmenu)
      .field("lastgoalobj", &roadtotrophy::lastgoalobj)
      .field("lastgoalimg", &roadtotrophy::lastgoalimg)
      .field("totalcupstxt", &roadtotrophy::totalcupstxt)
      .field("leagueroad", &roadtotrophy::leagueroad)
      .field("posx", &roadtotrophy::posx)
      .field("tempid", &roadtotrophy::tempid)
      .field("gettr", &roadtotrophy::gettr)
      .op("BuildArray", &roadtotrophy::BuildArray)
      .op("checkroad", &roadtotrophy::checkroad)
      .op("Checkimgmenu", &roadtotrophy::Checkimgmenu)
      .op("ScrollToLeft", &roadtotrophy::ScrollToLeft)
      .op("CloseRoadTrPodtv", &roadtotrophy::CloseRoadTrPodtv)
      .op("ClosePowerPointPan", &roadtotrophy::ClosePowerPointPan);
}

bool roadtotrophy::claimable(int step) const {
  if (!Content || step < 0 || static_cast<std::size_t>(step) >= Content->child_count()) return false;
  const parttrophy* part = step_part(static_cast<std::size_t>(step));
  // The threshold comes from the label on the step, so the check agrees with the number on show. A
  // step without a parttrophy, such as the placeholder for a missing template, cannot be claimed.
  if (!part || store().get_int("TotalCups") < road::number_in(label_of(part->count))) return false;
  const bool claimed = std::find(gettr.begin(), gettr.end(), step) != gettr.end();
  if (!claimed) return true;
  const MainShop* shop = slots().knifeshop.get();
  const bool owner_of_84 = shop && shop->knifelist.size() > kStep84Owner && shop->knifelist[kStep84Owner].bought;
  // Step 84 is the one step that can be claimed twice: while it is in gettr but roster entry 44 is
  // not bought, the claim counts as undone. checkroad applies the same rule to the looks, so the
  // two must change together.
  return static_cast<std::size_t>(step) == kStep84 && !owner_of_84;
}

parttrophy* roadtotrophy::step_part(std::size_t i) const {
  if (!Content) return nullptr;
  SceneObject* reward = parts_of(Content->child(i)).reward;
  return reward ? reward->get<parttrophy>() : nullptr;
}

// Changes the look only. gettr is not touched, so a later checkroad draws the step from that list
// again. False means there is no reward object at this index.
bool roadtotrophy::mark_collected(int step) {
  if (!Content || step < 0) return false;
  SceneObject* reward = parts_of(Content->child(static_cast<std::size_t>(step))).reward;
  if (!reward) return false;
  if (reward->button) reward->button->interactable = false;
  if (parttrophy* p = reward->get<parttrophy>()) show(p->got);
  return true;
}

// ---------------------------------------------------------------- building

void roadtotrophy::BuildArray() {
  // A road that already has entries is not rebuilt, so a further call only refreshes it. `total`
  // is handed on from step to step, which makes the order of the calls matter.
  if (Content && Content->child_count() == 0) {
    int total = road::kFirstTotal;
    for (std::size_t t = 0; t < trophyarray.size(); ++t) build_step(t, total);
  }
  ScrollToLeft();
  checkroad();
  Checkimgmenu();
  // The refresh may have found a later next goal: the road opens on it.
  ScrollToLeft();
}

void roadtotrophy::build_step(std::size_t t, int& total) {
  const int kind = trophyarray[t];
  SceneObject* tpl = kind >= 0 && static_cast<std::size_t>(kind) < trophyprefabs.size()
                         ? trophyprefabs[static_cast<std::size_t>(kind)]
                         : nullptr;
  const int step = static_cast<int>(t);
  if (!tpl) {
    // An empty place keeps every later step at its own index.
    log("BuildArray: step " + std::to_string(step) + " names no template " + std::to_string(kind));
    scene().create("Missing" + std::to_string(step), Content);
    return;
  }
  SceneObject& entry = scene().instantiate(*tpl, Content);
  entry.scale = {1, 1, 1};
  entry.rotation = {};
  entry.set_active(true);
  SceneObject* reward = parts_of(&entry).reward;
  parttrophy* part = reward ? reward->get<parttrophy>() : nullptr;
  if (!part) {
    log("BuildArray: template " + std::to_string(kind) + " has no reward object");
    return;
  }
  // This index must equal the entry's position under Content, because claimable and checkroad use
  // it to find the child again.
  part->id_trophy = step;

  if (step < road::kRuledSteps) {
    // Each threshold is the running sum: with total at 100 and an increment of 20 the label reads
    // 120, and the next step goes on from 120.
    total += road::increment(step);
    set_label(part->count, std::to_string(total));
  }
  SceneObject* amount = reward->child(1);
  if (auto text = road::amount(step, entry.tag)) set_label(amount, *text);

  // Past the ruled steps `total` no longer grows, so without the step test a last total that
  // matches a Tovaker would match again on every later step. The badge below has the same guard. n
  // counts from 1, hence roadnames[n - 1].
  if (const int n = road::tovaker_at(total); n > 0 && step < road::kRuledSteps) {
    const std::string name =
        static_cast<std::size_t>(n) <= roadnames.size() ? roadnames[static_cast<std::size_t>(n - 1)] : std::string();
    SceneObject* holder = reward->child(0);
    for (SceneObject* model : persnew) {
      if (!model || name.empty() || model->name != name) continue;
      SceneObject& m = scene().instantiate(*model, holder);
      m.rotation = {};
      // The copied model must stand still on the road, so both kinds of turning script are
      // switched off before it is shown.
      if (auto* spin = m.get<rotate>()) spin->enabled = false;
      if (auto* turn = m.get<RotateController>()) turn->enabled = false;
      m.set_active(true);
    }
    const std::optional<std::string> prefix = text("road.unlock").pick(store().get_string("Language"));
    set_label(amount, prefix.value_or(std::string()) + name);
    // A filled name marks this as a road Tovaker step: checkroad uses it to rewrite the line in
    // another language, and the claim uses it to find the roster entry.
    part->name_pers = name;
  }
  if (const auto badge = road::badge_at(total); badge && step < road::kRuledSteps) {
    if (part->count && part->count->text) part->count->text->color = kBadgeCount;
    show(part->rankslavaobj);
    if (static_cast<std::size_t>(badge->league) < trophyimg.size())
      set_picture(part->rankslavaimg, trophyimg[static_cast<std::size_t>(badge->league)]);
    set_label(part->trophyimgtxt, badge->numeral);
  }
}

// ---------------------------------------------------------------- refreshing

void roadtotrophy::checkroad() {
  if (!Content) return;
  const std::size_t n = Content->child_count();
  // An empty road has no last step, and at[n - 1] below needs one.
  if (n == 0) return;
  const int cups = store().get_int("TotalCups");
  set_label(totalcupstxt, std::to_string(cups));
  const std::string language = store().get_string("Language");
  const std::optional<std::string> collect = text("road.collect").pick(language);
  const std::optional<std::string> next_goal = text("road.nextgoal").pick(language);
  const std::optional<std::string> unlock = text("road.unlock").pick(language);
  const MainShop* shop = slots().knifeshop.get();
  const bool owner_of_84 = shop && shop->knifelist.size() > kStep84Owner && shop->knifelist[kStep84Owner].bought;

  // The road Tovakers' lines follow the language: the road is built once, maybe
  // before the player chose one.
  if (unlock && language != labelled_in_) {
    // Remembered only once an unlock text was found, so a language without one is tried again at
    // the next refresh.
    labelled_in_ = language;
    for (std::size_t i = 0; i < n; ++i)
      if (const parttrophy* p = step_part(i); p && !p->name_pers.empty())
        set_label(p->object().child(1), *unlock + p->name_pers);
  }

  // Thresholds as the steps show them.
  std::vector<int> at(n, 0);
  // Steps without a parttrophy keep the threshold 0, so the indices still match those of Content.
  for (std::size_t i = 0; i < n; ++i)
    if (const parttrophy* p = step_part(i)) at[i] = road::number_in(label_of(p->count));

  // The claimed steps, once: how often each was claimed matters not, only whether.
  std::vector<char> claimed(n, 0);
  for (int c : gettr)
    if (c >= 0 && static_cast<std::size_t>(c) < n) claimed[static_cast<std::size_t>(c)] = 1;

  for (std::size_t i = 0; i < n; ++i) {
    parttrophy* part = step_part(i);
    if (!part) continue;
    SceneObject* entry = Content->child(i);
    const StepParts p = parts_of(entry);
    SceneObject* label = part->nextgoal_label();

    // Collectable.
    set_fill(p.bar, 1);
    // Every step visited is first drawn as collectable, then overruled if it is claimed, then
    // again if it is the next goal. The order matters, since each later block undoes parts of the
    // earlier ones.
    set_interactable(p.reward, true);
    show(p.light1);
    show(p.light2);
    set_playing(p.reward, true);
    show(part->nextgoal);
    hide(part->got);  // a claim undone (step 84 without its Tovaker) shows no mark beside COLLECT
    if (collect) set_label(label, *collect);
    set_picture(p.reward, gettrsp);

    // Collected; step 84 only while its Tovaker is on the roster.
    if (claimed[i] && (i != kStep84 || owner_of_84)) {
      set_interactable(p.reward, false);
      show(part->got);
      hide(p.light1);
      hide(p.light2);
      set_playing(p.reward, false);
      hide(part->nextgoal);
      set_picture(p.reward, nongetsp);
    }

    // The next goal ends the refresh.
    if (i + 1 < n && cups >= at[i] && cups < at[i + 1]) {
      // With thresholds 100 and 150 and 120 cups the bar fills to 20 / 50 = 0.4. The condition
      // above ensures at[i + 1] > at[i], so the divisor is not zero.
      const float fraction = static_cast<float>(cups - at[i]) / static_cast<float>(at[i + 1] - at[i]);
      set_fill(p.bar, fraction);
      show(part->nextgoal);
      if (next_goal) set_label(label, *next_goal);
      // ScrollToLeft reads this index, so a scroll that should show the new goal has to come after
      // the refresh.
      tempid = static_cast<int>(i);
      hide(p.light1);
      hide(p.light2);
      set_playing(p.reward, false);
      set_interactable(p.reward, false);
      hide(part->got);
      set_picture(p.reward, nongetsp);

      set_fill(fillamountmenu, fraction);
      set_picture(Nextgoalimg, part->menu_picture());
      if (i > 0) {
        const parttrophy* before = step_part(i - 1);
        // The earlier step was drawn in the previous pass of this loop, so its button tells
        // whether it still waits to be collected. If so, the menu shows a reminder with its
        // picture.
        if (before && interactable(&before->object())) {
          show(lastgoalobj);
          set_picture(lastgoalimg, before->menu_picture());
        } else {
          hide(lastgoalobj);
        }
      }
      break;
    }
  }

  // Past the last step the road is finished: the menu's bar stays full under
  // the last step's picture instead of keeping the value of an earlier goal.
  if (cups >= at[n - 1]) {
    // The loop cannot set the menu's bar for the last step, as a next goal needs a following
    // threshold to measure against.
    set_fill(fillamountmenu, 1);
    const parttrophy* last = step_part(n - 1);
    if (last) set_picture(Nextgoalimg, last->menu_picture());
    // The reminder stays while the last step waits to be collected.
    set_shown(lastgoalobj, last && !claimed[n - 1]);
    if (last && !claimed[n - 1]) set_picture(lastgoalimg, last->menu_picture());
  }

  // The last claimed step leaves the play multiplier mark.
  if (!gettr.empty()) {
    // gettr is in order of claiming, so its back is the latest claim and not necessarily the
    // highest step. The key is written only when it is missing or differs, which spares the store
    // a needless change.
    const int mark = road::multiplier_mark(gettr.back());
    if (!store().has_key("MultP") || store().get_int("MultP") != mark) store().set_int("MultP", mark);
  }
}

void roadtotrophy::Checkimgmenu() {
  if (trophyarray.empty()) return;
  const std::optional<int> k = road::menu_league(store().get_int("TotalCups"));
  // With no league for these cups, or no picture for it, both images keep what they show.
  if (k && static_cast<std::size_t>(*k) < trophyimg.size()) {
    set_picture(Leagueimg, trophyimg[static_cast<std::size_t>(*k)]);
    set_picture(leagueroad, trophyimg[static_cast<std::size_t>(*k)]);
  }
}

// The next goal comes into view in the middle, the steps to collect before it
// on its left. The layout places the steps, so the road is moved through the
// scroll view's position.
void roadtotrophy::ScrollToLeft() {
  if (!scrollRect || !scrollRect->scroll) return;
  // The left end is the fallback for the early returns below.
  scrollRect->scroll->normalized_x = 0;
  posx = static_cast<float>(tempid) * 1.2f;
  if (!Content || Content->child_count() == 0) return;
  const SceneObject* first = Content->child(0);
  const float width = first && first->rect ? first->rect->size.x : 0;
  const float spacing = Content->stack ? Content->stack->spacing : 0;
  const float pitch = width + spacing;
  const float view = scrollRect->rect && scrollRect->rect->size.x > 0 ? scrollRect->rect->size.x : 1080.f;
  const float padding = Content->stack ? Content->stack->padding_left + Content->stack->padding_right : 0;
  // The distance the road can scroll: all cells, the gaps between them and both paddings, less the
  // view. 100 steps of width 280 with spacing 20 and no padding in a view of 1080 give 100 * 300 -
  // 20 - 1080 = 28900.
  const float spare = static_cast<float>(Content->child_count()) * pitch - spacing + padding - view;
  // A road that fits the view, or whose cells have no size, has nothing to scroll. It also keeps
  // the division by `spare` below valid.
  if (pitch <= 0 || spare <= 0) return;
  // A finished road has no next goal: it opens at its end, on its last steps.
  const parttrophy* last = step_part(Content->child_count() - 1);
  if (last && store().get_int("TotalCups") >= road::number_in(label_of(last->count))) {
    scrollRect->scroll->normalized_x = 1;
    Content->mark_layout_dirty();
    return;
  }
  const float left = Content->stack ? Content->stack->padding_left : 0;
  // Puts the centre of step tempid in the middle of the view. With the figures above, tempid 10
  // gives 10.5 * 300 - 540 = 2610, about 0.09 of the way; tempid 0 gives -390, which is clamped to
  // 0.
  const float offset = left + (static_cast<float>(tempid) + 0.5f) * pitch - view * 0.5f;
  scrollRect->scroll->normalized_x = std::clamp(offset / spare, 0.0f, 1.0f);
  Content->mark_layout_dirty();
}

// ---------------------------------------------------------------- the panels

void roadtotrophy::open_picker(int step, const std::string& amount) {
  picker_step_ = step;
  store().set_int("IdPowerPoint", step);
  show(ContentPan);
  // The picker borrows the roster's own ContentPers instead of building cards. ClosePowerPointPan
  // has to hand it back, or the roster would be left without it.
  if (ContentPers && ContentParent) ContentPers->set_parent(ContentParent);
  hide(scrollRect);
  hide(trophyroadtitle);
  hide(trophyroadops);
  hide(oldback);
  show(newback);
  set_label(howmuchgetpers, amount);
  if (ContentPers && ContentPers->grid) {
    // Saved only if nothing is saved yet: opening the picker twice without closing would otherwise
    // store the padded grid as the original.
    if (!grid_before_) grid_before_ = *ContentPers->grid;
    // Room around the picker's cards; the cells keep the roster's own size.
    ContentPers->grid->padding_left = 40;
    ContentPers->grid->padding_top = 80;
    ContentPers->grid->padding_bottom = 80;
    ContentPers->mark_layout_dirty();
  }
  if (ContentParent && ContentParent->scroll) ContentParent->scroll->normalized_y = 1;
  show(ContentPers);
}

void roadtotrophy::ClosePowerPointPan() {
  hide(ContentPan);
  if (ContentPers && ContentPersNative) {
    ContentPers->set_parent(ContentPersNative);
    // Back in its native parent it takes the first place among the siblings, since moving it away
    // gave up its position.
    ContentPers->set_first_sibling();
  }
  show(oldback);
  hide(newback);
  if (ContentPers && ContentPers->grid && grid_before_) {
    *ContentPers->grid = *grid_before_;
    ContentPers->mark_layout_dirty();
  }
  // Cleared after the restore, so the next opening saves the roster's grid afresh.
  grid_before_.reset();
  picker_step_.reset();
  store().delete_key("IdPowerPoint");
  show(trophyroadtitle);
  show(trophyroadops);
  show(scrollRect);
}

void roadtotrophy::alternative(int step, const std::optional<std::string>& message) {
  show(winagaistpers);
  alternative_step_ = step;
  // The step is kept both in memory and in the store. CloseRoadTrPodtv clears the two together, so
  // neither is left pointing at a step whose panel is closed.
  store().set_int("IdPers", step);
  // Without a message the panel still opens, with the text it had before.
  if (message) set_label(winagainstperstxt, *message);
}

void roadtotrophy::CloseRoadTrPodtv() {
  hide(winagaistpers);
  alternative_step_.reset();
  store().delete_key("IdPers");
}

}  // namespace plonky
