// QZPicker: turns a click on the open floor of a viewpoint into a walk. It
// casts a ray from the viewpoint's camera through the clicked pixel into the
// scene's meshes (the walk controller's mesh tree) and walks the player to
// the first point it meets, running on a double click.
//
// Callers may rely on: a click that meets no mesh, or a viewpoint whose
// depth mesh holds no meshes, reports "Pick failure." and moves nobody.
#pragma once

class LCamera;
class LPickRay;

class QZPicker
{
public:
    // The camera is not owned. A null camera is reported; the picker is made
    // all the same and then never hits anything.
    explicit QZPicker(LCamera* apCamera);
    ~QZPicker();
    QZPicker(const QZPicker&) = delete;
    QZPicker& operator=(const QZPicker&) = delete;

    // Screen pixel (800 x 600, origin top left). True when a walk started.
    bool Pick(int aX, int aY, bool aDoubleClick);

    LCamera* GetCamera() const { return fpCamera; }

private:
    LPickRay* fpPickRay;
    LCamera* fpCamera;
};
