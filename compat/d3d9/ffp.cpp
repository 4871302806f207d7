/*
 * Turns a packed 64-bit description of the fixed-function state into a linked GLSL 1.20 program.
 * MakeFfpKey folds the state into the key, and FfpPrograms::Get looks that key up. On a miss it
 * unpacks the key, generates vertex and fragment source as text, compiles and links them, and
 * stores the uniform locations. The source generators see only the unpacked key, so state that
 * changes the shader text must have bits in it, while values such as matrices and colours stay
 * uniforms. GivesZeroAlpha answers from the same key without building a program, so it has to
 * follow the combining rules of FragmentSource.
 */
#include "d3d9/ffp.h"

#include "d3d9/gl.h"

#include <cstdio>
#include <string>

namespace compat::d3d9 {

namespace {

// Key layout, low bits first: normal, colour, texture coordinates (1 each),
// lighting, COLORVERTEX, texture bound (1 each), colour op (3), colour args
// (2 + 2), alpha op (3), alpha args (2 + 2), light count (4), light types
// (2 each).
struct KeyFields
{
    // The flags and codes here select shader text. fLightTypes is meaningful only below
    // fLightCount.
    bool fNormal, fColour, fTexCoord, fLighting, fColourVertex, fTexture;
    DWORD fColourOp, fColourArg1, fColourArg2, fAlphaOp, fAlphaArg1, fAlphaArg2;
    UINT fLightCount;
    DWORD fLightTypes[kMaxActiveLights];
};

// The inverse of MakeFfpKey: a shift or mask changed in one must change in the other.
KeyFields Unpack(uint64_t aKey)
{
    KeyFields k{};
    k.fNormal = aKey & 1;
    k.fColour = (aKey >> 1) & 1;
    k.fTexCoord = (aKey >> 2) & 1;
    k.fLighting = (aKey >> 3) & 1;
    k.fColourVertex = (aKey >> 4) & 1;
    k.fTexture = (aKey >> 5) & 1;
    k.fColourOp = (aKey >> 6) & 7;
    k.fColourArg1 = (aKey >> 9) & 3;
    k.fColourArg2 = (aKey >> 11) & 3;
    k.fAlphaOp = (aKey >> 13) & 7;
    k.fAlphaArg1 = (aKey >> 16) & 3;
    k.fAlphaArg2 = (aKey >> 18) & 3;
    k.fLightCount = (aKey >> 20) & 15;
    // The 4-bit count field can express up to 15, so the second condition keeps writes inside the
    // array. With two lights, the first type comes from bits 24-25 and the second from bits 26-27.
    for (UINT i = 0; i < k.fLightCount && i < kMaxActiveLights; ++i)
        k.fLightTypes[i] = (aKey >> (24 + 2 * i)) & 3;
    return k;
}

// The 3-bit field can hold 0 to 7, but Combine writes code only for DISABLE (1) to MODULATE (4).
// Anything else falls back to MODULATE: 7 becomes 4, and so does 0.
DWORD ClampOp(DWORD aOp)
{
    return aOp >= D3DTOP_DISABLE && aOp <= D3DTOP_MODULATE ? aOp : D3DTOP_MODULATE;
}

// The diffuse colour is "diffuse"; a constant when the vertices carry no
// colour and lighting is off, which lets the compiler fold it away.
const char* Argument(DWORD aArg)
{
    switch (aArg)
    {
    case D3DTA_TEXTURE:
        return "tex";
    case D3DTA_TFACTOR:
        return "uFactor";
    default: // DIFFUSE, and CURRENT, which is the diffuse colour at stage 0
        return "diffuse";
    }
}

// Builds one GLSL expression. The swizzle goes on each operand, so the result is a vec3 for ".rgb"
// and a float for ".a". MODULATE of texture and diffuse with ".rgb" gives "tex.rgb * diffuse.rgb".
std::string Combine(DWORD aOp, DWORD aArg1, DWORD aArg2, const char* apSwizzle)
{
    std::string a1 = std::string(Argument(aArg1)) + apSwizzle, a2 = std::string(Argument(aArg2)) + apSwizzle;
    switch (aOp)
    {
    case D3DTOP_SELECTARG1:
        return a1;
    case D3DTOP_SELECTARG2:
        return a2;
    case D3DTOP_MODULATE:
        return a1 + " * " + a2;
    // DISABLE lands here and passes the diffuse colour through.
    default:
        return std::string("diffuse") + apSwizzle;
    }
}

// Emits one light as a braced block, so that L, f and the other locals can be declared again for
// the next light. The block adds to the "diffuse" and "ambient" variables and reads N and P, which
// VertexSource must declare first.
std::string LightCode(UINT aIndex, DWORD aType)
{
    // Lights lie one after another in a flat array: light 2, offset 3 is uLights[2 * 6 + 3], that
    // is uLights[15].
    auto v = [&](int aOffset) { return "uLights[" + std::to_string(aIndex * kLightVectors + aOffset) + "]"; };
    std::string code = "    {\n";
    if (aType == D3DLIGHT_DIRECTIONAL)
        code += "        vec3 L = -normalize(" + v(3) + ".xyz);\n        float f = 1.0;\n";
    else
    {
        // The max keeps a vertex exactly at the light from dividing zero by zero; L is then a zero
        // vector. Beyond the range in the position's w, f is 0. With attenuation (1, 0, 0.25) and
        // d = 2, f is 1 / (1 + 0 + 1) = 0.5.
        code += "        vec3 toLight = " + v(2) + ".xyz - P;\n"
                "        float d = length(toLight);\n"
                "        vec3 L = toLight / max(d, 1e-20);\n"
                "        float f = d > " + v(2) + ".w ? 0.0 : 1.0 / dot(" + v(4) + ".xyz, vec3(1.0, d, d * d));\n";
        // The cone's x and y are compared with the cosine rho, so a larger rho is nearer the axis.
        // When x equals y, no rho reaches the division by the zero-width cone.
        if (aType == D3DLIGHT_SPOT)
            code += "        float rho = dot(-normalize(" + v(3) + ".xyz), L);\n"
                    "        float cone = " + v(5) + ".x - " + v(5) + ".y;\n"
                    "        f *= rho > " + v(5) + ".x ? 1.0 : (rho <= " + v(5) + ".y ? 0.0 : pow((rho - " + v(5)
                + ".y) / cone, " + v(3) + ".w));\n";
    }
    // The factor f scales the ambient part too, so a vertex out of range or outside the cone gets
    // nothing from this light.
    code += "        diffuse += " + v(0) + ".rgb * max(dot(N, L), 0.0) * f;\n"
            "        ambient += " + v(1) + ".rgb * f;\n    }\n";
    return code;
}

std::string VertexSource(const KeyFields& k)
{
    std::string s = "#version 120\n"
                    "attribute vec3 aPosition;\n"
                    "attribute vec3 aNormal;\n"
                    "attribute vec4 aColour;\n"
                    "attribute vec2 aTexCoord;\n"
                    "uniform mat4 uWvp;\n"
                    "uniform vec4 uFix;\n"
                    "varying vec2 vTexCoord;\n";
    // Declared only with lighting on; otherwise the location lookups in Get yield -1, which OpenGL
    // ignores on upload.
    if (k.fLighting)
        s += "uniform mat4 uWorld;\n"
             "uniform mat3 uNormalMatrix;\n"
             "uniform vec4 uMaterial[4];\n"
             "uniform vec4 uAmbient;\n"
             "uniform vec4 uLights[" + std::to_string(kMaxActiveLights * kLightVectors) + "];\n";
    // The uFix offsets are multiplied by c.w so that they survive the perspective divide as
    // constant shifts. The depth 2z - w maps z = 0 to -1 and z = w to 1 after that divide.
    s += "void main()\n{\n"
         "    vec4 c = uWvp * vec4(aPosition, 1.0);\n"
         "    gl_Position = vec4(c.x + c.w * uFix.x, -c.y + c.w * uFix.y, 2.0 * c.z - c.w, c.w);\n";
    // Colours arrive as alpha, red, green, blue.
    s += k.fColour ? "    vec4 colour = aColour.yzwx;\n" : "    vec4 colour = vec4(1.0);\n";
    s += k.fTexCoord ? "    vTexCoord = aTexCoord;\n" : "    vTexCoord = vec2(0.0);\n";
    if (k.fLighting)
    {
        s += "    vec3 P = (uWorld * vec4(aPosition, 1.0)).xyz;\n";
        // Without normals N is zero, so each max(dot(N, L), 0.0) is 0 and only ambient and
        // emissive light remain.
        s += k.fNormal ? "    vec3 N = uNormalMatrix * aNormal;\n" : "    vec3 N = vec3(0.0);\n";
        s += (k.fColour && k.fColourVertex) ? "    vec4 materialDiffuse = colour;\n"
                                            : "    vec4 materialDiffuse = uMaterial[0];\n";
        s += "    vec3 diffuse = vec3(0.0);\n"
             "    vec3 ambient = uAmbient.rgb;\n";
        for (UINT i = 0; i < k.fLightCount; ++i)
            s += LightCode(i, k.fLightTypes[i]);
        // Alpha comes from the diffuse material alone; lights do not change it.
        s += "    gl_FrontColor = vec4(clamp(uMaterial[1].rgb * ambient + materialDiffuse.rgb * diffuse"
             " + uMaterial[3].rgb, 0.0, 1.0), clamp(materialDiffuse.a, 0.0, 1.0));\n";
    }
    else
        s += "    gl_FrontColor = colour;\n";
    s += "}\n";
    return s;
}

std::string FragmentSource(const KeyFields& k)
{
    std::string s = "#version 120\n"
                    "uniform sampler2D uSampler;\n"
                    "uniform vec4 uFactor;\n"
                    "varying vec2 vTexCoord;\n"
                    "void main()\n{\n";
    // A stage without a texture reads it as opaque white.
    s += k.fTexture ? "    vec4 tex = texture2D(uSampler, vTexCoord);\n" : "    vec4 tex = vec4(1.0);\n";
    s += k.fColour || k.fLighting ? "    vec4 diffuse = gl_Color;\n" : "    const vec4 diffuse = vec4(1.0);\n";
    DWORD colourOp = ClampOp(k.fColourOp);
    // A disabled colour operation disables the alpha operation as well.
    DWORD alphaOp = colourOp == D3DTOP_DISABLE ? D3DTOP_DISABLE : ClampOp(k.fAlphaOp);
    s += "    gl_FragColor = vec4(" + Combine(colourOp, k.fColourArg1, k.fColourArg2, ".rgb") + ", "
        + Combine(alphaOp, k.fAlphaArg1, k.fAlphaArg2, ".a") + ");\n}\n";
    return s;
}

// Returns 0 on failure, after printing the log and the generated source, and leaves no shader
// object behind.
GLuint Compile(GLenum aKind, const std::string& aSource)
{
    GLuint shader = glCreateShader(aKind);
    const char* text = aSource.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "fixed-function shader: %s\n%s\n", log, text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Packs the state into the layout Unpack reads. apLights is read only with lighting on, for at
// most kMaxActiveLights entries.
uint64_t MakeFfpKey(DWORD aFvf, const StateBlock& aStates, bool aTexture, const D3DLIGHTTYPE* apLights,
    UINT aLightCount)
{
    const DWORD* stage = aStates.fStage;
    bool lighting = aStates.fRender[D3DRS_LIGHTING] != 0;
    uint64_t key = 0;
    key |= uint64_t((aFvf & D3DFVF_NORMAL) != 0);
    key |= uint64_t((aFvf & D3DFVF_DIFFUSE) != 0) << 1;
    key |= uint64_t((aFvf & D3DFVF_TEX1) != 0) << 2;
    key |= uint64_t(lighting) << 3;
    key |= uint64_t(aStates.fRender[D3DRS_COLORVERTEX] != 0) << 4;
    key |= uint64_t(aTexture) << 5;
    key |= uint64_t(stage[D3DTSS_COLOROP] & 7) << 6;
    key |= uint64_t(stage[D3DTSS_COLORARG1] & 3) << 9;
    key |= uint64_t(stage[D3DTSS_COLORARG2] & 3) << 11;
    key |= uint64_t(stage[D3DTSS_ALPHAOP] & 7) << 13;
    key |= uint64_t(stage[D3DTSS_ALPHAARG1] & 3) << 16;
    key |= uint64_t(stage[D3DTSS_ALPHAARG2] & 3) << 18;
    // With lighting off the light bits stay 0, so changes to the lights do not ask for another
    // program.
    if (lighting)
    {
        UINT count = aLightCount < kMaxActiveLights ? aLightCount : kMaxActiveLights;
        key |= uint64_t(count) << 20;
        for (UINT i = 0; i < count; ++i)
            key |= uint64_t(apLights[i] & 3) << (24 + 2 * i);
    }
    return key;
}

bool GivesZeroAlpha(uint64_t aKey, DWORD aTextureFactor)
{
    // Alpha is the top byte: 0x00FFFFFF passes this test, 0x01000000 does not.
    if ((aTextureFactor >> 24) != 0)
        return false;
    // As FragmentSource combines the alpha.
    KeyFields k = Unpack(aKey);
    // A disabled colour operation makes the alpha the diffuse one, whatever the factor holds.
    if (ClampOp(k.fColourOp) == D3DTOP_DISABLE)
        return false;
    switch (ClampOp(k.fAlphaOp))
    {
    case D3DTOP_SELECTARG1:
        return k.fAlphaArg1 == D3DTA_TFACTOR;
    case D3DTOP_SELECTARG2:
        return k.fAlphaArg2 == D3DTA_TFACTOR;
    case D3DTOP_MODULATE:
        return k.fAlphaArg1 == D3DTA_TFACTOR || k.fAlphaArg2 == D3DTA_TFACTOR;
    default:
        return false;
    }
}

// Clearing the map makes a second call harmless, so the destructor does no OpenGL work after an
// explicit Destroy. Pointers handed out by Get are invalid afterwards.
void FfpPrograms::Destroy()
{
    for (auto& entry : fPrograms)
        if (entry.second.fProgram != 0)
            glDeleteProgram(entry.second.fProgram);
    fPrograms.clear();
}

FfpProgram* FfpPrograms::Get(uint64_t aKey)
{
    auto found = fPrograms.find(aKey);
    if (found != fPrograms.end())
        return found->second.fProgram != 0 ? &found->second : nullptr;

    // The entry is made before compiling, so a failure leaves it with program 0 and later calls
    // return null at once instead of compiling again. References into an unordered_map survive
    // rehashing, so returned pointers stay valid as more programs are added.
    FfpProgram& program = fPrograms[aKey];
    KeyFields fields = Unpack(aKey);
    GLuint vertex = Compile(GL_VERTEX_SHADER, VertexSource(fields));
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentSource(fields));
    if (vertex == 0 || fragment == 0)
    {
        // Either name may be 0 here; glDeleteShader ignores 0 and frees the other.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    // Attribute locations take effect at link time, so these calls must precede glLinkProgram.
    glBindAttribLocation(id, kPosition, "aPosition");
    glBindAttribLocation(id, kNormal, "aNormal");
    glBindAttribLocation(id, kColour, "aColour");
    glBindAttribLocation(id, kTexCoord, "aTexCoord");
    glLinkProgram(id);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        glDeleteProgram(id);
        return nullptr;
    }
    program.fProgram = id;
    program.fWvp = glGetUniformLocation(id, "uWvp");
    program.fFix = glGetUniformLocation(id, "uFix");
    program.fWorld = glGetUniformLocation(id, "uWorld");
    program.fNormalMatrix = glGetUniformLocation(id, "uNormalMatrix");
    program.fMaterial = glGetUniformLocation(id, "uMaterial");
    program.fAmbient = glGetUniformLocation(id, "uAmbient");
    program.fLights = glGetUniformLocation(id, "uLights");
    program.fFactor = glGetUniformLocation(id, "uFactor");
    program.fSampler = glGetUniformLocation(id, "uSampler");
    // glUniform1i acts on the current program, so this one is made current and stays so on return.
    // The sampler keeps texture unit 0 from then on.
    glUseProgram(id);
    glUniform1i(program.fSampler, 0);
    return &program;
}

} // namespace compat::d3d9
