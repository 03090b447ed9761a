#pragma once
// The one-shot effects the game asks SoundManager::play for. The numbers are fixed: the effect
// table in SoundManager.cpp is indexed by them.

enum SoundId {
    SND_ZOMBIE = 0,          // a zombie's groan (only with the buzzwords option on)
    SND_ZOMBIE_HURT = 1,     // a zombie, the boss or a fixture takes a blow
    SND_DUDE_SWING = 2,      // the player swings or jumps
    SND_DUDE_HURT = 3,       // the player is hurt
    SND_HIT_BBALL = 4,       // baseball bat lands
    SND_HIT_PUNCH = 5,       // fist lands
    SND_HIT_SQUISH = 6,      // a wet hit
    SND_SHOTGUN = 7,         // shotgun shot
    SND_HANDGUN = 8,         // handgun shot
    SND_BLADE = 9,           // katana swing
    SND_GLASS = 10,          // glass breaks (two clips at once)
    SND_WOOD = 11,           // wood breaks (two clips at once)
    SND_GREY = 12,           // plaster and concrete
    SND_SPARKS = 13,         // electrics
    SND_MOLITOV = 14,        // the bottle bursts into flame
    SND_RESCUE = 15,         // a civilian is rescued; the volume slider's preview
    SND_CHAINSAW_START = 16, // the companion's chainsaw
    SND_UZI = 17,            // uzi shot
    SND_RELOAD = 18,         // reload or ammunition picked up
    SND_CAR = 19,            // a car is hit
    SND_HEART = 20,          // health picked up
    SND_STIM = 21,           // a timed pickup collected
    SND_POWERUP = 22,        // a pickup appears
    SND_ZOMBIE_DEATH = 23,   // a zombie dies
    SND_GLASS_QUIET = 24,    // a small glass tinkle
    SND_CIVILIAN_HURT = 25,  // a civilian is hurt
    SND_SWAP = 26,           // weapon change
    SND_EMPTY = 27,          // firing an empty weapon
    SND_EXTINGUISHER = 28,   // a fire extinguisher bursts
    SND_ALARM = 29,          // an alarm goes off
    SND_DUDE_PUKE = 30,      // the drunk fist attack
};
constexpr int SOUND_ID_COUNT = 31;
