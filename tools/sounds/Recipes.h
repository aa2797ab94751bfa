// The recipes: one function per sound, each returning raw samples (the catalogue in main.cpp finishes
// them: DC removal, trimmed tail, edge fades, level).
//
// One soft style for all effects: sine and soft-triangle tones with quick pitch glides, filtered noise
// for air and texture, short smooth attacks and exponential decays, nothing above a few kHz that stings.
#pragma once

#include "Dsp.h"

namespace ff::sounds
{
// ---- effects: a_Variant picks one member of the sound's group
Buffer MoveBlip(int a_Variant, int a_Rate);
Buffer RefusedThud(int a_Variant, int a_Rate);
Buffer EatCrunch(int a_Variant, int a_Rate);
Buffer PortalWhoosh(int a_Variant, int a_Rate);
Buffer WaterSplash(int a_Variant, int a_Rate);
Buffer SpikedHit(int a_Variant, int a_Rate);
Buffer LandingThump(int a_Variant, int a_Rate);
Buffer WakeUpChirp(int a_Variant, int a_Rate);
Buffer GoalSwirl(int a_Variant, int a_Rate);
Buffer LevelChime(int a_Variant, int a_Rate);
Buffer SlotFilledPing(int a_Variant, int a_Rate);
Buffer UndoClick(int a_Variant, int a_Rate);
Buffer RedoClick(int a_Variant, int a_Rate);
Buffer RestartClick(int a_Variant, int a_Rate);
Buffer CloudIn(int a_Variant, int a_Rate);
Buffer CloudOut(int a_Variant, int a_Rate);
Buffer MenuTick(int a_Variant, int a_Rate);
Buffer BoxKnock(int a_Variant, int a_Rate);
Buffer FruitSparkle(int a_Variant, int a_Rate);
Buffer PartPuff(int a_Variant, int a_Rate);

// ---- loops: exactly a_Seconds long, seamless when repeated (the end runs into the start)
Buffer MusicLoop(double a_Seconds, int a_Rate);
Buffer AmbienceLoop(double a_Seconds, int a_Rate);

// Rotates a loop so that it starts on a rising zero crossing (and so ends just below zero); a rotation
// keeps a seamless loop seamless.
void StartAtZeroCrossing(Buffer& a_Loop);
} // namespace ff::sounds
