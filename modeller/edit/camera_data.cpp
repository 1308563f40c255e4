/*
 * Keeps the cameras as an unbroken run of records, 1 to CameraCount, in CameraTable.
 * IncrementCameraCount only lengthens the run and InitCamera only fills a record, so a new camera
 * needs both. Removal closes the gap, which renumbers the cameras after it.
 */
#include "modeller/edit/camera_data.h"

#include <cmath>

Camera CameraTable[CameraCapacity + 1];
int32_t CameraCount = 0;
int32_t CurrentCamera = 0;
uint8_t& CamerasHidden = CameraTable[0].hidden;

float CameraViewPitch = 0;
float CameraViewYaw = 0;
float CameraViewPerspective = 0;
uint8_t LiveCameraDrag = 0;

void InitCamera(int i, const float location[3], const float lookAt[3]) {
    Camera& camera = CameraTable[i];
    double squared = 0;
    for (int k = 0; k < 3; ++k) {
        camera.location[k] = location[k];
        camera.lookAt[k] = lookAt[k];
        double d = static_cast<double>(lookAt[k]) - location[k];
        squared += d * d;
    }
    camera.fov = 75.0f;
    // From an eye at (0,0,0) to a look_at point at (0,3,4) this gives 5.
    camera.focalDistance = static_cast<float>(std::sqrt(squared));
    camera.focalBlur = 0;
    camera.blurSamples = 25.0f;
    camera.aperture = 2.0f;
    camera.variance = 0.0f;
    camera.confidence = 0.9f;
    camera.roll = 0.0f;
}

bool IncrementCameraCount() {
    if (CameraCount >= CameraCapacity) return false;
    ++CameraCount;
    return true;
}

float GetCameraDirectionLength(int i) {
    // Degrees become radians and are halved: a fov of 90 gives 0.5 / tan(45°) * 2 = 1.
    return static_cast<float>(0.5 / std::tan(CameraTable[i].fov * 0.0174532925199433 * 0.5) * 2);
}

bool RemoveCameraRecord(int i) {
    if (i < 1 || i > CameraCount) return false;
    // With 3 cameras, removing 1 copies 2 to 1 and 3 to 2. Slot 0 is never written, so
    // CamerasHidden survives.
    for (int k = i; k < CameraCount; ++k) CameraTable[k] = CameraTable[k + 1];
    --CameraCount;
    CurrentCamera = CameraCount;
    return true;
}

void ResetCameras() {
    CameraCount = 0;
    CurrentCamera = 0;
    CamerasHidden = 0;
}
