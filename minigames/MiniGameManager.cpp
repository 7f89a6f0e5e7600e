#include "minigames/MiniGameManager.h"

#include <cmath>

#include "core/TextTable.h"
#include "core/saturating.h"
#include "effects/RotateController.h"
#include "effects/rotate.h"
#include "menu/ButtonsAudio.h"
#include "minigames/Doodle_Control.h"
#include "minigames/Doodle_Platform.h"
#include "minigames/FlyBird.h"
#include "minigames/GameTuning.h"
#include "minigames/LevelGenerator.h"
#include "minigames/PipeSpawner.h"
#include "platform/Physics2D.h"
#include "roster/MainShop.h"
#include "menu/MajorSc.h"

namespace plonky {

namespace {

const Vec3 kMenuCamera{0, 0, -100};

Rigidbody2D* body_of(SceneObject* o) { return o ? o->get<Rigidbody2D>() : nullptr; }

// Puts a player at its start place, standing still.
void place_player(SceneObject* player, Vec3 at) {
  if (!player) return;
  player->position = at;
  if (Rigidbody2D* rb = body_of(player)) {
    rb->velocity = {};
    rb->angular_velocity = 0;
  }
}

void set_body(SceneObject* player, bool on) {
  if (Rigidbody2D* rb = body_of(player)) rb->simulated = on;
}

void set_bounce(SceneObject* platform, float force) {
  if (platform)
    if (auto* d = platform->get<Doodle_Platform>()) d->jumpForce = force;
}

// What the how-to-play says and shows for each game and hand: text id, picture, clip.
struct Hint {
  const char* text;
  const char* picture;
  const char* clip;
};
Hint hint_for(bool flippy, InputState::Steering how) {
  using S = InputState::Steering;
  if (flippy) {
    switch (how) {
      case S::Tilt: return {"hint.fly.touch", "HintHoldScreen", "hintpress"};
      case S::Stick: return {"hint.fly.pad", "HintHoldPad", "hintpress"};
      case S::Keys: break;
    }
    return {"hint.fly.keys", "HintHoldKey", "hintpress"};
  }
  switch (how) {
    case S::Tilt: return {"hint.jump.tilt", "HintTiltPhone", "hintrock"};
    case S::Stick: return {"hint.jump.stick", "HintStick", "hintrock"};
    case S::Keys: break;
  }
  return {"hint.jump.keys", "HintArrowKeys", "hintrock"};
}

int hint_bit(bool flippy) { return flippy ? 2 : 1; }

}  // namespace

void MiniGameManager::describe(Describe<MiniGameManager>& d) {
  d.field("score", &MiniGameManager::score)
      .field("Content_Pers", &MiniGameManager::Content_Pers)
      .field("Content_Pers2", &MiniGameManager::Content_Pers2)
      .field("GameOver_Pan", &MiniGameManager::GameOver_Pan)
      .field("Bird_Pan", &MiniGameManager::Bird_Pan)
      .field("Jump_Pan", &MiniGameManager::Jump_Pan)
      .field("Camera_Bird", &MiniGameManager::Camera_Bird)
      .field("Camera_Jump", &MiniGameManager::Camera_Jump)
      .field("Jump_Player", &MiniGameManager::Jump_Player)
      .field("Bird_Player", &MiniGameManager::Bird_Player)
      .field("Start_Platform", &MiniGameManager::Start_Platform)
      .field("Jump_Btn", &MiniGameManager::Jump_Btn)
      .field("Bird_Btn", &MiniGameManager::Bird_Btn)
      .field("PipeSpawner", &MiniGameManager::PipeSpawner)
      .field("left_dead_point", &MiniGameManager::left_dead_point)
      .field("Camera_m", &MiniGameManager::Camera_m)
      .field("broken_kirpich", &MiniGameManager::broken_kirpich)
      .field("howmuch", &MiniGameManager::howmuch)
      .field("game_over", &MiniGameManager::game_over_)
      .field("playing", &MiniGameManager::playing_)
      .field("paused", &MiniGameManager::paused)
      .field("Pause_Btn", &MiniGameManager::Pause_Btn)
      .field("Pause_Pan", &MiniGameManager::Pause_Pan)
      .field("Hint_Pan", &MiniGameManager::Hint_Pan)
      .field("Hint_Picture", &MiniGameManager::Hint_Picture)
      .field("Hint_Text", &MiniGameManager::Hint_Text)
      .field("Hit_Flash", &MiniGameManager::Hit_Flash)
      .op("Pause", &MiniGameManager::Pause)
      .op("Resume", &MiniGameManager::Resume)
      .op("Leave", &MiniGameManager::Leave)
      .op("StartJump", &MiniGameManager::StartJump)
      .op("Jump_Go", &MiniGameManager::Jump_Go)
      .op("StartBird", &MiniGameManager::StartBird)
      .op("Bird_Go", &MiniGameManager::Bird_Go)
      .op("choosencheck", &MiniGameManager::choosencheck)
      .op("GameOver", &MiniGameManager::GameOver)
      .op("flippy_score", &MiniGameManager::flippy_score)
      .op("ExitGame", &MiniGameManager::ExitGame)
      .op("ClearGame", &MiniGameManager::ClearGame)
      .routine("delete_pers", &MiniGameManager::delete_pers);
}

int MiniGameManager::match_score(int game) const {
  if (game == 1) return howmuch;
  if (game == 0) {
    const Doodle_Control* jumper = slots().doodle_Control.get();
    return jumper ? jumper->height_doodle : 0;
  }
  return 0;
}

void MiniGameManager::on_register() {
  slots().miniGameManager.claim(this, log_sink());
  howmuch = 0;
  if (Camera_Jump) {
    jump_camera_home_ = Camera_Jump->position;
    jump_camera_home_known_ = true;
  }
}

void MiniGameManager::on_start() {
  howmuch = 0;
  // The screen stays lit for the whole run once the games are there.
  if (Device* d = services().device) d->set_screen_sleep_allowed(false);
}

void MiniGameManager::on_destroy() { slots().miniGameManager.release(this); }

// ---------------------------------------------------------------- jumping game

void MiniGameManager::StartJump() {
  thaw();
  end_fly_field();  // a flying game still on would go on playing beside this one
  hide(GameOver_Pan);
  game_over_ = false;
  mode_ = Mode::Jump;
  playing_ = true;
  show(Pause_Btn);
  if (Camera_m) Camera_m->position = tuning::kGameCamera;
  set_label(score, "0");
  Doodle_Control* control = Jump_Player ? Jump_Player->get<Doodle_Control>() : nullptr;
  if (control) control->height_doodle = 0;
  else if (Doodle_Control* slot = slots().doodle_Control.get()) slot->height_doodle = 0;
  place_player(Jump_Player, playerpos1);
  show(Start_Platform);
  show(Jump_Pan);
  show(Camera_Jump);
  // The camera follows the player up only: each game starts it from its first place.
  if (Camera_Jump && jump_camera_home_known_) Camera_Jump->position = jump_camera_home_;
  if (control) control->enabled = false;  // no steering, no height score until the start button
  set_body(Jump_Player, true);            // it falls onto the start ground and hops there
  set_bounce(Start_Platform, tuning::kReadyHopForce);
  show(Jump_Btn);
  choosencheck(false);
  ClearGame();
  // The level is there before the start, so the ready screen shows where the game goes.
  if (levelGenerator) levelGenerator->Start_Level();
  level_ready_ = levelGenerator != nullptr;
  show_hint(false);
}

void MiniGameManager::Jump_Go() {
  if (levelGenerator && !level_ready_) levelGenerator->Start_Level();
  level_ready_ = false;
  set_bounce(Start_Platform, tuning::kJumpForce);
  if (Jump_Player)
    if (Doodle_Control* control = Jump_Player->get<Doodle_Control>()) control->enabled = true;
  hide(Jump_Btn);
  hint_done(false);
}

// ---------------------------------------------------------------- flying game

void MiniGameManager::StartBird() {
  thaw();
  end_jump_field();  // its player would meet the removal zone and be destroyed
  hide(GameOver_Pan);
  game_over_ = false;
  mode_ = Mode::Fly;
  playing_ = true;
  show(Pause_Btn);
  place_player(Jump_Player, playerpos1);
  if (Camera_m) Camera_m->position = tuning::kGameCamera;
  set_label(score, "0");
  place_player(Bird_Player, playerpos2);
  hide(PipeSpawner);
  show(Bird_Pan);
  show(Camera_Bird);
  set_body(Bird_Player, false);  // it hangs still at its start place
  show(Bird_Btn);
  show(left_dead_point);
  choosencheck(true);
  ClearGame();
  show_hint(true);
}

void MiniGameManager::Bird_Go() {
  show(PipeSpawner);
  if (PipeSpawner)
    if (auto* spawner = PipeSpawner->get<plonky::PipeSpawner>()) spawner->begin_flight();
  hide(Bird_Btn);
  // It hovers until the first hold (or a moment), then its body takes over.
  if (FlyBird* bird = Bird_Player ? Bird_Player->get<FlyBird>() : nullptr) bird->hover();
  else set_body(Bird_Player, true);
  hint_done(true);
}

// ---------------------------------------------------------------- how to play

void MiniGameManager::show_hint(bool flippy) {
  if (!Hint_Pan) return;
  if ((store().get_int(kHintsKey) & hint_bit(flippy)) != 0) {
    hide(Hint_Pan);
    return;
  }
  const InputState::Steering how = services().input ? services().input->steering : InputState::Steering::Keys;
  const Hint h = hint_for(flippy, how);
  const LocalizedText& words = text(h.text);
  // Before the player has chosen a language the hint reads in English, as the board does.
  set_label(Hint_Text, words.pick(store().get_string("Language")).value_or(words.english()));
  if (Hint_Picture) {
    if (!Hint_Picture->image) Hint_Picture->image.emplace();
    Hint_Picture->image->picture = h.picture;
  }
  show(Hint_Pan);
  if (Hint_Picture) Hint_Picture->play_clip(h.clip);
}

// The game has begun: the hint goes, and is not shown for this game again.
void MiniGameManager::hint_done(bool flippy) {
  if (!Hint_Pan || !Hint_Pan->active_self()) return;
  hide(Hint_Pan);
  const int seen = store().get_int(kHintsKey);
  if ((seen & hint_bit(flippy)) == 0) store().set_int(kHintsKey, seen | hint_bit(flippy));
}

// ---------------------------------------------------------------- the player's model

void MiniGameManager::choosencheck(bool flippy) {
  SceneObject* holder = flippy ? Content_Pers2 : Content_Pers;
  if (!holder) return;
  // The flying player wears one model: the copies of earlier games go. (The
  // jumping game's copy goes by delete_pers after its game over.)
  if (flippy) {
    const std::vector<SceneObject*> old = holder->children();
    for (SceneObject* c : old) scene().destroy(c);
  }
  MainShop* shop = slots().knifeshop.get();
  MajorSc* menu = slots().mainMenu.get();
  if (!shop || !menu) return;
  for (const Tovakers& t : shop->knifelist) {
    if (!t.choosen) continue;
    if (t.choosenum < 0 || static_cast<std::size_t>(t.choosenum) >= t.skins.size()) continue;
    const std::string& skin = t.skins[static_cast<std::size_t>(t.choosenum)];
    // Every model of that name gets a copy, not only the first.
    const std::vector<SceneObject*> models = menu->shopModels;
    for (SceneObject* model : models) {
      if (!model || model->name != skin) continue;
      SceneObject& m = scene().instantiate(*model, holder);  // keeps its own local place and scale
      m.rotation = {};
      if (auto* spin = m.get<rotate>()) spin->enabled = false;
      m.set_active(true);
      // Our models carry no outline highlight; the players and the finger turn go off.
      if (m.animation) m.animation->enabled = false;
      if (m.animator) m.animator->enabled = false;
      if (auto* turn = m.get<RotateController>()) turn->enabled = false;
      m.position.z = 0;
    }
  }
}

// ---------------------------------------------------------------- the end of a game

void MiniGameManager::GameOver(bool flippy) {
  // Two contacts in one physics step both end the game: it is paid once.
  if (game_over_) return;
  thaw();
  game_over_ = true;
  playing_ = false;
  hide(Pause_Btn);
  hide(Hint_Pan);
  const int game = flippy ? 1 : 0;
  ButtonsAudio* sounds = slots().buttonsAudio.get();
  if (flippy) {
    // Everything stops where it was, the pipe that was hit still there, until
    // the next game clears it.
    freeze(Bird_Pan);
    if (sounds) sounds->Crash();
  } else {
    start_routine(delete_pers(), "delete_pers");
    if (sounds) sounds->Fall();
  }
  // A new best for this game: the card sounds it.
  const int score = flippy ? howmuch
                  : Jump_Player && Jump_Player->get<Doodle_Control>() ? Jump_Player->get<Doodle_Control>()->height_doodle
                                                                       : 0;
  const char* best_key = flippy ? kBestFlyKey : kBestJumpKey;
  const bool new_best = score > 0 && score > store().get_int(best_key);
  if (new_best) store().set_int(best_key, score);
  if (auto* menu = slots().mainMenu.get()) menu->GameResult(game);
  place_game_over_card(flippy);
  start_routine(game_over_card(flippy, new_best), "game_over_card");
  log("Game Over");
}

// A hit is marked before the card comes: the view flashes and shakes for a
// moment over the frozen field; a fall out of the jumping field needs no
// marking, its card comes at once. The card slides up into its place.
Routine MiniGameManager::game_over_card(bool flippy, bool new_best) {
  if (flippy) {
    SceneObject* camera = Camera_Bird;
    if (camera) {
      shake_home_ = camera->position;
      shaken_ = camera->id();
    }
    show(Hit_Flash);
    const double start = scene().time();
    for (;;) {
      const float t = static_cast<float>(scene().time() - start);
      if (t >= tuning::kDeathPause) break;
      const float fade = 1 - t / tuning::kDeathPause;
      if (Hit_Flash && Hit_Flash->image) Hit_Flash->image->color.a = tuning::kFlashAlpha * fade * fade;
      if (SceneObject* cam = scene().get(shaken_)) {
        cam->position = shake_home_;
        cam->position.x += tuning::kShakeUnits * fade * std::sin(t * 70.0f);
        cam->position.y += tuning::kShakeUnits * 0.6f * fade * std::cos(t * 53.0f);
      }
      co_await next_frame();
    }
    if (SceneObject* cam = scene().get(shaken_)) cam->position = shake_home_;
    shaken_ = 0;
    hide(Hit_Flash);
  }
  if (!game_over_) co_return;  // a new game was made ready meanwhile
  show(GameOver_Pan);
  if (GameOver_Pan) GameOver_Pan->play_clip("gameoverin");
  if (new_best)
    if (ButtonsAudio* sounds = slots().buttonsAudio.get()) sounds->NewBest();
}

// The card keeps clear of the place of death: below it when the player went
// down in the upper part of the view, above it otherwise (a fall included).
void MiniGameManager::place_game_over_card(bool flippy) {
  if (!GameOver_Pan || !GameOver_Pan->anchors) return;
  SceneObject* player = flippy ? Bird_Player : Jump_Player;
  SceneObject* camera = flippy ? Camera_Bird : Camera_Jump;
  if (!player || !camera) return;
  const float units_per_px = 2 * tuning::kViewHalfHeight / static_cast<float>(tuning::kScreenHeightPx);
  const float from_top =
      tuning::kScreenHeightPx * 0.5f - (player->world_position().y - camera->world_position().y) / units_per_px;
  Anchors& a = *GameOver_Pan->anchors;
  const bool card_below = from_top < tuning::kScreenHeightPx * 0.55f;
  const float edge = card_below ? 0.0f : 1.0f;
  a.min = {0.5f, edge};
  a.max = {0.5f, edge};
  a.pivot = {0.5f, edge};
  a.offset = {0, card_below ? 40.0f : -250.0f};
  GameOver_Pan->mark_layout_dirty();
}

Routine MiniGameManager::delete_pers() {
  co_await seconds(5);
  if (Content_Pers) scene().destroy(Content_Pers->child(0));
}

void MiniGameManager::flippy_score() {
  howmuch = add_saturating(howmuch, 5);
  set_label(score, std::to_string(howmuch));
  if (playing())
    if (ButtonsAudio* sounds = slots().buttonsAudio.get()) sounds->PipePassed();
}

void MiniGameManager::ExitGame() {
  thaw();
  mode_ = Mode::None;
  playing_ = false;
  hide(Pause_Btn);
  hide(Hint_Pan);
  hide(left_dead_point);
  hide(GameOver_Pan);
  hide(Jump_Pan);
  hide(Camera_Jump);
  hide(Bird_Pan);
  hide(Camera_Bird);
  howmuch = 0;
  if (Camera_m) Camera_m->position = kMenuCamera;
}

// ---------------------------------------------------------------- ending the other field

void MiniGameManager::end_jump_field() {
  if (Jump_Player)
    if (Doodle_Control* control = Jump_Player->get<Doodle_Control>()) control->enabled = false;
  set_body(Jump_Player, false);
  hide(Jump_Btn);
  hide(Jump_Pan);
  hide(Camera_Jump);
  set_bounce(Start_Platform, tuning::kJumpForce);
  level_ready_ = false;
}

void MiniGameManager::end_fly_field() {
  hide(PipeSpawner);
  set_body(Bird_Player, false);
  hide(Bird_Btn);
  hide(left_dead_point);
  hide(Bird_Pan);
  hide(Camera_Bird);
}

// ---------------------------------------------------------------- pause

void MiniGameManager::Pause() {
  if (paused) {
    log("Pause: already paused");
    return;
  }
  if (!playing()) {
    log("Pause: no game is on");
    return;
  }
  freeze(mode_ == Mode::Fly ? Bird_Pan : Jump_Pan);
  // The start button waits under the card too.
  SceneObject* start = mode_ == Mode::Fly ? Bird_Btn : Jump_Btn;
  if (start && start->active_self()) {
    start->set_active(false);
    start_button_hidden_ = start->id();
  }
  paused = true;
  hide(Pause_Btn);
  show(Pause_Pan);
  log("Paused");
}

void MiniGameManager::Resume() {
  if (!paused) {
    log("Resume: not paused");
    return;
  }
  thaw();
  if (playing()) show(Pause_Btn);
  log("Resumed");
}

void MiniGameManager::Leave() {
  if (!playing()) {
    log("Leave: no game is on");
    return;
  }
  thaw();
  const bool flying = mode_ == Mode::Fly;
  hide(flying ? Bird_Btn : Jump_Btn);
  log("Left the game");
  GameOver(flying);
}

// Switches off every behaviour of the field but the colliders, and every body,
// remembering what it switched so that thaw() puts back exactly that.
void MiniGameManager::freeze(SceneObject* field) {
  if (!field) return;
  std::vector<SceneObject*> todo{field};
  while (!todo.empty()) {
    SceneObject* o = todo.back();
    todo.pop_back();
    for (const auto& b : o->behaviours()) {
      const std::string type = b->type().name;
      if (type == "Collider2D") continue;
      if (auto* rb = dynamic_cast<Rigidbody2D*>(b.get())) {
        if (!rb->simulated) continue;
        rb->simulated = false;
      } else {
        if (!b->enabled) continue;
        b->enabled = false;
      }
      frozen_.push_back({o->id(), type});
    }
    for (SceneObject* c : o->children()) todo.push_back(c);
  }
}

void MiniGameManager::thaw() {
  // A shake cut short by a new game leaves the camera where it stood.
  if (SceneObject* cam = scene().get(shaken_)) cam->position = shake_home_;
  shaken_ = 0;
  hide(Hit_Flash);
  for (const Frozen& f : frozen_) {
    SceneObject* o = scene().get(f.object);
    if (!o) continue;  // it went while the game was paused
    Behaviour* b = o->behaviour(f.type);
    if (!b) continue;
    if (auto* rb = dynamic_cast<Rigidbody2D*>(b)) rb->simulated = true;
    else b->enabled = true;
  }
  frozen_.clear();
  if (SceneObject* start = scene().get(start_button_hidden_)) start->set_active(true);
  start_button_hidden_ = 0;
  if (paused) {
    paused = false;
    hide(Pause_Pan);
  }
}

void MiniGameManager::ClearGame() {
  if (levelGenerator) {
    const std::vector<SceneObject*> platforms = levelGenerator->object().children();
    for (SceneObject* p : platforms)
      if (p->name != "platform") scene().destroy(p);
  }
  if (PipeSpawner) {
    const std::vector<SceneObject*> pipes = PipeSpawner->children();
    for (SceneObject* p : pipes) scene().destroy(p);
  }
}

}  // namespace plonky
