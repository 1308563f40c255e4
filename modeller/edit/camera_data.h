// The camera table: up to 10 cameras numbered from 1; slot 0 is no camera
// and only its `hidden` byte is used (CamerasHidden).
#pragma once
#include <cstdint>

constexpr int CameraCapacity = 10;

struct Camera {
    float location[3];     // eye, stored with Y and Z negated
    float lookAt[3];
    uint8_t hidden;        // slot 0 only: CamerasHidden
    float fov;             // degrees
    float focalDistance;
    uint8_t reserved;      // kept by the scene file, read by nothing else
    uint8_t focalBlur;
    float blurSamples;
    float aperture;
    float variance;
    float confidence;
    float roll;            // degrees, -180..180
};

extern Camera CameraTable[CameraCapacity + 1];
extern int32_t CameraCount;
extern int32_t CurrentCamera;          // 0 when there is none
extern uint8_t& CamerasHidden;         // 1 = cameras not drawn

// View parameters of the camera viewport (set by the camera projection).
extern float CameraViewPitch;
extern float CameraViewYaw;
extern float CameraViewPerspective;
extern uint8_t LiveCameraDrag;

// Fills camera i: the two points, fov 75, focal distance = |lookAt - location|,
// focal blur off, blur samples 25, aperture 2, variance 0, confidence 0.9,
// roll 0. `hidden` and `reserved` are not touched; CameraCount neither.
void InitCamera(int i, const float location[3], const float lookAt[3]);

// Scene loading: count + 1 and true when below 10; false when full.
bool IncrementCameraCount();

// 1 / tan(fov / 2) of camera i, as POV-Ray's direction length.
float GetCameraDirectionLength(int i);

// Removes camera i (later cameras move down); CurrentCamera becomes the
// last camera (0 when none is left). False when i is not a camera.
bool RemoveCameraRecord(int i);

// No camera: count 0, current 0, shown.
void ResetCameras();
