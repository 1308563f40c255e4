// One description of the four light kinds, so that every light command is
// written once for all of them: pointers into a record of any kind, and the
// texts and limits of each kind.
#pragma once
#include <cstdint>

#include "modeller/edit/light_data.h"

// Pointers into one light record; the fields a kind lacks are null.
struct LightFields {
    LightKind kind;
    int number;
    float* location;
    float* pointAt;              // spot, cylindrical
    uint8_t* red;
    uint8_t* green;
    uint8_t* blue;
    uint8_t* size;               // marker half-size
    uint8_t* on;
    uint8_t* shadows;
    float* fadeDistance;
    uint8_t* fadePower;
    uint8_t* fade;
    uint8_t* atmosphere;
    uint8_t* atmosphericAttenuation;
    uint8_t* showCone;           // spot, cylindrical
    float* falloff;              // spot, cylindrical (degrees)
    float* hotSpot;              // spot, cylindrical: the radius angle
    float* circleRadius;         // area: world radius of the drawn circle
    uint8_t* areaLight;          // spot
    float* axis1;                // spot, area
    float* axis2;
    int32_t* size1;
    int32_t* size2;
    uint8_t* jitter;
    float* adaptive;
    PathText* flare;
};

// Record i (0..30) of a kind; every pointer null for another kind code.
LightFields GetLightFields(LightKind kind, int i);

struct LightKindInfo {
    LightKind kind;
    const char* plural;          // "omni lights", for messages
    const char* createMessage;   // status line; %d the new number
    const char* sizeTitle;       // size dialog: title, slider label, Ok help
    const char* sizeSlider;
    const char* sizeHelp;
    const char* colourTitle;
    const char* deleteBox;       // message box text, %d the number
    const char* blackBox;
    const char* looksLikePrompt; // null: the kind takes no part in looks_like
    const char* angleStatus;     // cone angle drags; null without a cone
    float angleMax;              // upper limit of the cone angles
    uint8_t pickLocation;        // LightPickKind of the location marker
    uint8_t pickTarget;          // of the point_at marker, 0 without one
};

// The kind's description; null for another code.
const LightKindInfo* GetLightKindInfo(LightKind kind);

// The four kinds in drawing order: omni, spot, area, cylindrical.
extern const LightKind LightKinds[4];

// The kind a pick result belongs to; LightNone for 0 or an unknown code.
LightKind KindOfPick(uint8_t pick);

// The kind's count and hidden flag (slot 0); null for another code.
uint8_t* LightCountField(LightKind kind);
uint8_t* LightHiddenField(LightKind kind);
