// The shared step of the service accessors: a service is made by its creator
// name through the engine's object manager (which calls the creator's Create
// and then the object's Initialize with a null argument) and, as a rule,
// handed to the cleaner for deletion at shut-down. Each accessor keeps its
// own cached pointer, destroyed flag and failure message.
#pragma once

class LIObject;

// The new object, or null when the object manager could not make it.
LIObject* LCreateService(const char16_t* apCreatorName, bool aRegisterWithCleaner);
