import '../../global.css';

import { Stack } from 'expo-router';

export default function OnboardingGroupLayout() {
  return (
    <Stack screenOptions={{ headerShown: false }}>
      <Stack.Screen name="index" options={{ headerShown: false }} />
      <Stack.Screen name="indamukanyo" options={{ headerShown: false }} />
      <Stack.Screen name="ikeshamvugo" options={{ headerShown: false }} />
      <Stack.Screen name="inshoberamahanga" options={{ headerShown: false }} />
      <Stack.Screen name="ibisakuzo" options={{ headerShown: false }} />
      <Stack.Screen name="sample" options={{ headerShown: false }} />
      <Stack.Screen name="welcome" options={{ headerShown: false }} />
      <Stack.Screen name="amasano" options={{ headerShown: false }} />
      <Stack.Screen name="ntibavuga" options={{ headerShown: false }} />
      <Stack.Screen name="home" options={{ headerShown: false }} />
    </Stack>
  );
}
