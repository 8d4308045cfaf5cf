#pragma once
// ZoneButton: an invisible touch zone. It is a graphic that draws nothing and takes pointer
// raycasts over its whole rectangle, as a text graphic with no text does, so a button or a drag
// handler on the same object (or above it) receives presses there. It adds no behaviour.
#include "engine/ui/Graphic.hpp"

class ZoneButton : public engine::Graphic {};
