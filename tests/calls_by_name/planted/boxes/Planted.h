// A planted call by name: the check must refuse this folder.
inline void planted(Scene& scene) {
  if (Behaviour* audio = scene.find_behaviour("ButtonsAudio"))
    if (const OpInfo* op = audio->type().op("ClickBtn")) op->call(*audio, {}, error);
}
